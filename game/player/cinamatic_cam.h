#pragma once
// CinamaticCam: while isRotating (set by the scene or an animation of the rig), the camera turns
// smoothly to look at the point where the player's animal eats its victim.
#include "platform/core/behaviour.h"

namespace sj {

class CinamaticCam : public Behaviour {
public:
    Ref<Transform> EatPosition;
    bool isRotating = false;

    void Update() override;

private:
    bool reported_ = false;
};

}  // namespace sj
