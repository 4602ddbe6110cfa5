#include "game/player/cinamatic_cam.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace sj {

static const bool registered = RegisterComponent<CinamaticCam>("CinamaticCam", [](auto& t) {
    t.Field("EatPosition", &CinamaticCam::EatPosition);
    t.Field("isRotating", &CinamaticCam::isRotating);
});

void CinamaticCam::Update() {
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

}  // namespace sj
