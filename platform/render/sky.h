#pragma once
// Gradient skies: a zenith, horizon and ground colour, a sun disc with its glow, and a layer of
// soft clouds. A few named looks; the scene's sky material picks one or sets its own.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace sj {

struct SkyGradient {
    Color zenith{0.24f, 0.56f, 0.87f};
    Color horizon{0.75f, 0.9f, 0.96f};
    Color ground{0.55f, 0.62f, 0.6f};
    Color sun{1.0f, 0.96f, 0.85f};
    float sunSize = 2.5f;    // degrees across the disc
    float sunGlow = 0.35f;   // strength of the halo around it
    float clouds = 0.35f;    // 0 clear .. 1 overcast
    Color cloud{1, 1, 1};
};

struct NamedSky {
    std::string name;
    SkyGradient sky;
};

// "Day", "Sunset", "Dusk", "Overcast", "Night".
const std::vector<NamedSky>& SkyPresets();
// The named sky, or nullptr when there is none of that name.
const SkyGradient* FindSky(std::string_view name);

}  // namespace sj
