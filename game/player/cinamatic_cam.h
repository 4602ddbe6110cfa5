#pragma once
// CinamaticCam: while isRotating, the camera turns smoothly to look at the point where the
// player's animal eats its victim. The scene turns it on, or names in rotateWhile the bool of the
// rig's state machine that the eating pause switches ("cinamatic"): then the camera turns while
// that bool is on and eases back to its resting angle once it is off.
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace sj {

class CinamaticCam : public Behaviour {
public:
    Ref<Transform> EatPosition;
    bool isRotating = false;
    std::string rotateWhile;  // a bool of the Animator on this object or above; "" leaves isRotating to the scene

    void Awake() override;
    void Update() override;

private:
    void FollowRig();

    Quaternion rest_;  // the local rotation it eases back to
    bool reported_ = false;
};

}  // namespace sj
