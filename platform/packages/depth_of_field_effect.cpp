/*
 * Pushes the component's focus values into the depthOfField settings of the Camera on its own
 * object, with enabling, disabling, the late tick and the setter all going through Apply.
 */
#include "platform/packages/depth_of_field_effect.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/render/camera.h"

namespace sj {

static const bool registered = RegisterComponent<DepthOfFieldEffect>("DepthOfFieldEffect", [](auto& t) {
    t.Field("focalDistance", &DepthOfFieldEffect::focalDistance);
    t.Field("focalRange", &DepthOfFieldEffect::focalRange);
    t.Field("maxBlur", &DepthOfFieldEffect::maxBlur);
    t.Op("SetFocalDistance", &DepthOfFieldEffect::SetFocalDistance);
});

void DepthOfFieldEffect::SetFocalDistance(float metres) {
    if (std::isfinite(metres)) focalDistance = metres;  // a NaN from a bad ray would blank the blur
    // A disabled component only stores the value, since Apply(true) would switch the blur on.
    if (isActiveAndEnabled()) Apply(true);
}

void DepthOfFieldEffect::Apply(bool on) {
    Camera* cam = gameObject().GetComponent<Camera>();
    if (!cam) return;
    DepthOfField& d = cam->depthOfField;
    d.enabled = on;
    if (!on) return;
    // A value that is not finite leaves the camera's previous one in place, and a negative
    // distance becomes 0.
    if (std::isfinite(focalDistance)) d.focalDistance = std::fmax(focalDistance, 0.0f);
    if (std::isfinite(focalRange)) d.focalRange = std::fmax(focalRange, 0.0f);
    if (std::isfinite(maxBlur)) d.maxBlur = Mathf::Clamp01(maxBlur);
}

}  // namespace sj
