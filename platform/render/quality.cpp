/*
 * Holds the fixed table of quality presets, from lowest to highest, and finds them by name or by
 * position.
 */
#include "platform/render/quality.h"

#include "platform/core/math.h"

namespace sj {

const std::vector<QualityPreset>& QualityPresets() {
    // name, shadows, resolution, distance, taps, scale, dof, particles, draw distance, water
    static const std::vector<QualityPreset> presets = {
        {"Very Low", false, 512, 30, 1, 0.5f, false, 64, 70, 12},
        {"Low", false, 512, 30, 1, 0.75f, false, 128, 90, 16},
        {"Medium", false, 1024, 35, 1, 1.0f, false, 256, 120, 24},
        {"High", true, 1024, 40, 1, 1.0f, false, 512, 150, 32},
        {"Very High", true, 1024, 45, 1, 1.0f, true, 1024, 200, 40},
        {"Ultra", true, 2048, 60, 4, 1.0f, true, 2048, 300, 48},
    };
    return presets;
}

// The match is exact, including case. An unknown name gives -1, which GetQualityPreset turns into
// "Very Low".
int QualityIndex(std::string_view name) {
    const auto& presets = QualityPresets();
    for (size_t i = 0; i < presets.size(); ++i)
        if (presets[i].name == name) return static_cast<int>(i);
    return -1;
}

// Out-of-range indices go to the nearest end: 9 gives "Ultra". The reference stays valid because
// the table is static.
const QualityPreset& GetQualityPreset(int index) {
    const auto& presets = QualityPresets();
    return presets[Mathf::Clamp(index, 0, static_cast<int>(presets.size()) - 1)];
}

}  // namespace sj
