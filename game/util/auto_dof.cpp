/*
 * On each physics step, casts a ray from the camera and eases the effect's focal distance toward
 * the hit, while enabling and disabling the component does the same to the effect.
 */
#include "game/util/auto_dof.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/packages/depth_of_field_effect.h"
#include "platform/physics/physics.h"

namespace sj {

static const bool registered = RegisterComponent<AutoDOF>("AutoDOF", [](auto& t) {
    t.Field("delay", &AutoDOF::delay);
    t.Field("cameraTransform", &AutoDOF::cameraTransform);
    t.Field("dof", &AutoDOF::dof);
});

void AutoDOF::Awake() {
    if (!dof) dof = GetComponent<DepthOfFieldEffect>();
    if (!cameraTransform) cameraTransform = &transform();
}

void AutoDOF::OnEnable() {
    if (dof) dof->SetEnabled(true);
}

void AutoDOF::OnDisable() {
    if (dof) dof->SetEnabled(false);
}

void AutoDOF::FixedUpdate() {
    if (!dof || !cameraTransform) {
        // Logged once per component, since this branch would otherwise repeat on every step.
        if (!reported_) Log::Warning("AutoDOF on " + gameObject().Path() + " has no depth-of-field effect to drive");
        reported_ = true;
        return;
    }
    RaycastHit hit;
    if (!Physics::Raycast(cameraTransform->position(), cameraTransform->forward(), hit)) return;  // sky: keep the focus
    // Closes a fraction of the remaining gap: at 10 with a hit at 20, delay 1 and a 0.02 s step,
    // the focus becomes 10.2.
    dof->SetFocalDistance(Mathf::Lerp(dof->focalDistance, hit.distance, Time::deltaTime() * delay));
}

}  // namespace sj
