#include "game/player/cinamatic_cam.h"

#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace sj {

static const bool registered = RegisterComponent<CinamaticCam>("CinamaticCam", [](auto& t) {
    t.Field("EatPosition", &CinamaticCam::EatPosition);
    t.Field("isRotating", &CinamaticCam::isRotating);
    t.Field("rotateWhile", &CinamaticCam::rotateWhile);
});

void CinamaticCam::Awake() { rest_ = transform().localRotation(); }

void CinamaticCam::Update() {
    if (!rotateWhile.empty()) FollowRig();
    if (!isRotating) return;
    if (!EatPosition) {
        if (!reported_) Log::Warning("CinamaticCam on " + gameObject().Path() + " has no EatPosition; it stays still");
        reported_ = true;
        return;
    }
    Transform& t = transform();
    const Vector3 towards = EatPosition->position() - t.position();
    if (towards.sqrMagnitude() < 1e-10f) return;  // at the mount point: no direction to face
    t.SetRotation(Quaternion::Slerp(t.rotation(), Quaternion::LookRotation(towards), Time::deltaTime()));
}

// The state machine's bool switches the turn; without it the camera would stay turned towards
// the last meal, since nothing else sets its angle on the rig.
void CinamaticCam::FollowRig() {
    Animator* rig = GetComponentInParent<Animator>();
    if (!rig) return;
    isRotating = rig->GetBool(rotateWhile);
    if (!isRotating)
        transform().SetLocalRotation(Quaternion::Slerp(transform().localRotation(), rest_, Time::deltaTime()));
}

}  // namespace sj
