/*
 * Moves the focal distance a fraction of the way to lerpTo each frame, then on arrival either
 * swaps the two ends or disables the component.
 */
#include "game/util/lerp_dof.h"

#include <utility>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/packages/depth_of_field_effect.h"

namespace sj {

static const bool registered = RegisterComponent<lerpDOF>("lerpDOF", [](auto& t) {
    t.Field("startFL", &lerpDOF::startFL);
    t.Field("lerpTo", &lerpDOF::lerpTo);
    t.Field("damping", &lerpDOF::damping);
    t.Field("Optimizer", &lerpDOF::Optimizer);
    t.Field("PingPong", &lerpDOF::PingPong);
});

void lerpDOF::Awake() {
    dof_ = GetComponent<DepthOfFieldEffect>();
    // Zero means unset here, so the effect's current distance becomes the return point for
    // PingPong.
    if (startFL == 0 && dof_) startFL = dof_->focalDistance;
}

void lerpDOF::Update() {
    if (!dof_) {
        if (!reported_) Log::Warning("lerpDOF on " + gameObject().Path() + " has no depth-of-field effect to drive");
        reported_ = true;
        return;
    }
    const float focus = Mathf::Lerp(dof_->focalDistance, lerpTo, Time::smoothDeltaTime() * damping);
    dof_->SetFocalDistance(focus);
    // The steps shrink as the gap closes, so arrival needs a tolerance. With lerpTo 8 and
    // Optimizer 0.25, 7.8 has arrived but 7.75 has not; an Optimizer of 0 would never match.
    if (!(focus > lerpTo - Optimizer && focus < lerpTo + Optimizer)) return;
    if (PingPong) std::swap(startFL, lerpTo);  // head back where the focus came from
    else SetEnabled(false);
}

}  // namespace sj
