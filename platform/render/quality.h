#pragma once
// Rendering quality presets, switchable while the game runs. The list is ordered from the
// cheapest to the richest; the game's menus pick presets by index.
#include <string>
#include <string_view>
#include <vector>

namespace sj {

struct QualityPreset {
    std::string name;
    bool shadows = false;
    int shadowResolution = 1024;  // texels along a side of the shadow map
    float shadowDistance = 40;    // metres in front of the camera that receive shadows
    int shadowFilterTaps = 1;     // 1, 4 or 9 samples of the shadow map
    float resolutionScale = 1;    // of the 3D scene; the interface always draws at full size
    bool depthOfField = false;
    int particleBudget = 256;     // most particles drawn in a frame
    float drawDistance = 150;     // farther objects are not drawn
    int waterDetail = 32;         // grid cells along a water surface
};

// "Very Low", "Low", "Medium", "High", "Very High", "Ultra".
const std::vector<QualityPreset>& QualityPresets();
int QualityIndex(std::string_view name);  // -1 when there is no preset of that name
// The preset at an index, clamped into the list.
const QualityPreset& GetQualityPreset(int index);

}  // namespace sj
