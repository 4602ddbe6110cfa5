#pragma once
// ChaseCamera: keeps the play camera rig on the player's animal. Every late tick the rig closes
// on the animal and its yaw eases toward the animal's heading, so the camera (a child placed
// behind and above, looking at the animal) stays behind it. When the level manager picks another
// animal the rig jumps to it at once instead of sweeping across the map.
#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace sj {

class GameObject;

class ChaseCamera : public Behaviour {
public:
    float followSharpness = 8;  // per second: how fast the rig closes on the animal
    float turnSharpness = 3;    // per second: how fast the rig's yaw follows the heading

    void LateUpdate() override;

private:
    Ref<GameObject> followed_;
};

}  // namespace sj
