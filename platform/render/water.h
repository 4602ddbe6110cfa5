#pragma once
// Water: an animated water surface centred on its object, the still level at the object's
// height. Where the ground comes near the surface the water turns shallow and foams.
#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/render/render_frame.h"

namespace sj {

class Water : public Behaviour {
public:
    Vector2 size{100, 100};
    Color shallowColor{0.29f, 0.84f, 0.78f, 0.5f};
    Color deepColor{0.1f, 0.5f, 0.69f, 0.94f};
    Color foamColor{0.96f, 0.99f, 1.0f};
    float waveHeight = 0.1f;
    float waveLength = 9;
    float waveSpeed = 1;
    float depthFade = 1.6f;
    float foamWidth = 0.3f;

    WaterSurface Surface() const;
};

}  // namespace sj
