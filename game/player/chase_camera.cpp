#include "game/player/chase_camera.h"

#include <algorithm>
#include <cmath>

#include "game/common/hunt_view.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/physics.h"

namespace sj {

static const bool registered = RegisterComponent<ChaseCamera>("ChaseCamera", [](auto& t) {
    t.Field("followSharpness", &ChaseCamera::followSharpness);
    t.Field("turnSharpness", &ChaseCamera::turnSharpness);
    t.Field("maxYawLag", &ChaseCamera::maxYawLag);
    t.Field("nearest", &ChaseCamera::nearest);
    t.Field("clearance", &ChaseCamera::clearance);
    t.Field("returnSharpness", &ChaseCamera::returnSharpness);
});

namespace {

// The share of the remaining gap closed in one frame: frame-rate independent smoothing.
float Blend(float sharpness, float dt) { return 1.0f - std::exp(-std::max(0.0f, sharpness) * dt); }

// What the view looks past: creatures (they move and are what the player looks at), the animal
// itself, and volumes that only sense, unless they mark scenery as an "obstacle" (a hut, a rock).
bool SeenThrough(const Collider& c, const GameObject& animal) {
    const GameObject& o = c.gameObject();
    if (c.isTrigger) return !o.CompareTag("obstacle");
    if (o.transform().IsChildOf(animal.transform())) return true;
    for (const char* tag : {"Human", "Animal", "AnimalAI", "Player", "people"})
        if (o.CompareTag(tag)) return true;
    return false;
}

}  // namespace

void ChaseCamera::Start() {
    if (transform().childCount() == 0) return;
    Transform& cam = *transform().GetChild(0);
    camera_ = Ref<Transform>(&cam);
    offset_ = cam.localPosition();
    // Where its line of sight crosses the rig's upright axis: the point it keeps in the middle.
    const Vector3 look = Quaternion::Inverse(transform().rotation()) * cam.forward();
    const float along = std::fabs(look.z) > 1e-3f ? -offset_.z / look.z : 0;
    pivot_ = along > 0 ? offset_ + look * along : Vector3{0, offset_.y * 0.3f, 0};
}

void ChaseCamera::LateUpdate() {
    const HuntView* hunt = HuntView::Current();
    GameObject* animal = hunt ? hunt->Animal() : nullptr;
    if (!animal) return;
    GameObject& player = *animal;
    Transform& rig = transform();
    const Transform& target = player.transform();
    const float targetYaw = target.eulerAngles().y;
    const float dt = Time::deltaTime();
    if (!(followed_ == &player)) {
        followed_ = Ref<GameObject>(&player);
        rig.SetPositionAndRotation(target.position(), Quaternion::Euler(0, targetYaw, 0));
        KeepInSight(player, 0);
        return;
    }
    rig.SetPosition(Vector3::Lerp(rig.position(), target.position(), Blend(followSharpness, dt)));
    float yaw = Mathf::LerpAngle(rig.eulerAngles().y, targetYaw, Blend(turnSharpness, dt));
    const float lag = Mathf::DeltaAngle(targetYaw, yaw);
    if (std::fabs(lag) > maxYawLag) yaw = targetYaw + std::copysign(maxYawLag, lag);
    rig.SetRotation(Quaternion::Euler(0, yaw, 0));
    KeepInSight(player, dt);
}

void ChaseCamera::KeepInSight(const GameObject& animal, float dt) {
    Transform* cam = camera_.get();
    if (!cam) return;
    const Transform& rig = transform();
    const Vector3 from = rig.TransformPoint(pivot_), to = rig.TransformPoint(offset_);
    const float full = Vector3::Distance(from, to);
    if (full < 1e-3f) return;
    const float clear = ClearWay(animal, from, to);
    const float wanted = clear >= full ? 1.0f : std::clamp((clear - clearance) / full, std::min(1.0f, nearest / full), 1.0f);
    // In at once, so the view is never blocked; out gently, so it does not pump.
    reach_ = wanted < reach_ || dt <= 0 ? wanted : Mathf::Lerp(reach_, wanted, Blend(returnSharpness, dt));
    cam->SetLocalPosition(pivot_ + (offset_ - pivot_) * reach_);
}

float ChaseCamera::ClearWay(const GameObject& animal, const Vector3& from, const Vector3& to) const {
    const Vector3 way = to - from;
    const float full = way.magnitude();
    const Vector3 dir = way / full;
    float travelled = 0;
    // Past what the view looks through, a few times over at most.
    for (int i = 0; i < 8 && travelled < full; ++i) {
        RaycastHit hit;
        const Vector3 start = from + dir * travelled;
        if (!Physics::Raycast(start, dir, hit, full - travelled, Physics::DefaultRaycastLayers,
                              QueryTriggerInteraction::Collide))
            return full;
        const Collider* c = hit.collider.get();
        if (c && !SeenThrough(*c, animal)) return travelled + hit.distance;
        travelled += hit.distance + 0.05f;
    }
    return full;
}

}  // namespace sj
