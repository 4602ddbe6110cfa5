#pragma once
// DesktopControls: the keyboard, mouse and gamepad on top of the on-screen controls. W/S and the
// arrows (or the left stick) push the joystick's "Vertical" and "Horizontal"; the mouse moving
// with its right button held feeds the touch axis "Mouse X"; Space (gamepad A) holds the attack
// button; Esc or P (gamepad Start) presses pause, and on the pause panel presses resume. Shift
// runs through the input manager's own "run".
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace sj {

class Button;
class EventTrigger;

class DesktopControls : public Behaviour {
public:
    float walkDeflection = 0.6f;   // how far the keys push "Vertical": a walk, below the run threshold
    float mouseSensitivity = 0.05f;  // "Mouse X" per pixel moved
    Ref<EventTrigger> attackButton;
    Ref<Button> pauseButton;
    Ref<Button> resumeButton;  // the pause panel's

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void Feed(const std::string& axis, float value, float& last);
    void ReleaseAttack();
    void TogglePause();
    float lastVertical_ = 0, lastHorizontal_ = 0, lastMouseX_ = 0;
    Vector3 lastMouse_;
    bool attackHeld_ = false;
};

}  // namespace sj
