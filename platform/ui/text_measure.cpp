#include "platform/ui/text_measure.h"

#include <cmath>

namespace sj {

bool TextFitsBox(const TextMeasure& measure, std::string_view text, float fontSize, Vector2 box, bool wrap) {
    const TextExtent e = measure.Measure(text, fontSize, wrap ? box.x : 0);
    const float slack = 0.5f + fontSize * 0.01f;
    return !e.wordBroken && e.width <= box.x + slack && e.height <= box.y + slack;
}

float FitFontSize(const TextMeasure& measure, std::string_view text, float fontSize, float minFontSize, Vector2 box,
                  bool wrap) {
    if (!(fontSize > 0) || !std::isfinite(fontSize)) return fontSize;
    const float floor = std::isfinite(minFontSize) ? std::fmax(1.0f, std::fmin(minFontSize, fontSize)) : fontSize;
    if (TextFitsBox(measure, text, fontSize, box, wrap)) return fontSize;
    // Sizes that fit form a range from the bottom: search it in steps of 1% of the size.
    const int steps = static_cast<int>((fontSize - floor) / (fontSize * 0.01f));
    int lo = 0, hi = steps;  // hi: known to fit (or the floor)
    while (lo + 1 < hi) {
        const int mid = (lo + hi) / 2;
        if (TextFitsBox(measure, text, fontSize * (1 - 0.01f * static_cast<float>(mid)), box, wrap)) hi = mid;
        else lo = mid;
    }
    return hi >= steps ? floor : fontSize * (1 - 0.01f * static_cast<float>(hi));
}

}  // namespace sj
