#pragma once
// ChaseCamera: keeps the play camera rig on the player's animal. Every late tick the rig closes
// on the animal and its yaw eases toward the animal's heading, never trailing it by more than
// maxYawLag, so the camera (the rig's first child, behind and above, looking at the animal) stays
// behind it and shows what lies ahead through a turn. Whatever solid stands between the animal
// and the camera (a palm trunk, a hut, a rock) pulls the camera in along its line of sight at
// once; it eases back out when the view is clear. When the level manager picks another animal the
// rig jumps to it at once instead of sweeping across the map.
#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace sj {

class GameObject;
class Transform;

class ChaseCamera : public Behaviour {
public:
    float followSharpness = 8;  // per second: how fast the rig closes on the animal
    float turnSharpness = 6;    // per second: how fast the rig's yaw follows the heading
    float maxYawLag = 20;       // degrees the rig's yaw may trail the heading
    float nearest = 1.5f;       // metres from the animal the camera may be pulled in to
    float clearance = 0.3f;     // metres kept between the camera and what blocks the view
    float returnSharpness = 2;  // per second: how fast a pulled-in camera eases back out

    void Start() override;
    void LateUpdate() override;

    // The camera's distance along its line of sight, 1 when nothing is in the way.
    float reach() const { return reach_; }

private:
    void KeepInSight(const GameObject& animal, float dt);
    // Metres from the pivot to the first solid in the way of `to`, or the whole way when clear.
    float ClearWay(const GameObject& animal, const Vector3& from, const Vector3& to) const;

    Ref<GameObject> followed_;
    Ref<Transform> camera_;
    Vector3 offset_;  // the camera's own place in the rig
    Vector3 pivot_;   // the point of the rig it looks at
    float reach_ = 1;
};

}  // namespace sj
