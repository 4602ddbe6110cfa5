#pragma once
// How much room a run of text takes, asked of whoever holds the font (the renderer's font
// answers), and the size a text shrinks to so that it fits its rectangle.
#include <string_view>

#include "platform/core/math.h"

namespace sj {

struct TextExtent {
    float width = 0, height = 0;  // of the block of lines, in the units of the font size
    bool wordBroken = false;      // a word wider than the wrap width was broken between letters
};

class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    // `text` at `fontSize`, broken into lines at newlines and, when wrapWidth > 0, before the
    // word that would pass wrapWidth.
    virtual TextExtent Measure(std::string_view text, float fontSize, float wrapWidth) const = 0;
};

// Whether the text at that size lies inside a box of that size (a hair of rounding allowed).
bool TextFitsBox(const TextMeasure& measure, std::string_view text, float fontSize, Vector2 box, bool wrap);
// The largest size from fontSize down to minFontSize at which the text fits the box (in whole
// steps of a hundredth of fontSize); minFontSize when even that does not fit.
float FitFontSize(const TextMeasure& measure, std::string_view text, float fontSize, float minFontSize, Vector2 box,
                  bool wrap);

}  // namespace sj
