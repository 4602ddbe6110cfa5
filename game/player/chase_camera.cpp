#include "game/player/chase_camera.h"

#include <algorithm>
#include <cmath>

#include "game/common/hunt_view.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace sj {

static const bool registered = RegisterComponent<ChaseCamera>("ChaseCamera", [](auto& t) {
    t.Field("followSharpness", &ChaseCamera::followSharpness);
    t.Field("turnSharpness", &ChaseCamera::turnSharpness);
});

namespace {

// The share of the remaining gap closed in one frame: frame-rate independent smoothing.
float Blend(float sharpness, float dt) { return 1.0f - std::exp(-std::max(0.0f, sharpness) * dt); }

}  // namespace

void ChaseCamera::LateUpdate() {
    const HuntView* hunt = HuntView::Current();
    GameObject* animal = hunt ? hunt->Animal() : nullptr;
    if (!animal) return;
    GameObject& player = *animal;
    Transform& rig = transform();
    const Transform& target = player.transform();
    const float targetYaw = target.eulerAngles().y;
    if (!(followed_ == &player)) {
        followed_ = Ref<GameObject>(&player);
        rig.SetPositionAndRotation(target.position(), Quaternion::Euler(0, targetYaw, 0));
        return;
    }
    const float dt = Time::deltaTime();
    rig.SetPosition(Vector3::Lerp(rig.position(), target.position(), Blend(followSharpness, dt)));
    const float yaw = Mathf::LerpAngle(rig.eulerAngles().y, targetYaw, Blend(turnSharpness, dt));
    rig.SetRotation(Quaternion::Euler(0, yaw, 0));
}

}  // namespace sj
