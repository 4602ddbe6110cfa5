#include "game/player/desktop_controls.h"

#include <algorithm>
#include <initializer_list>

#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/ui_script.h"

namespace sj {

static const bool registered = RegisterComponent<DesktopControls>("DesktopControls", [](auto& t) {
    t.Field("walkDeflection", &DesktopControls::walkDeflection);
    t.Field("mouseSensitivity", &DesktopControls::mouseSensitivity);
    t.Field("attackButton", &DesktopControls::attackButton);
    t.Field("pauseButton", &DesktopControls::pauseButton);
    t.Field("resumeButton", &DesktopControls::resumeButton);
});

namespace {

// The gamepad's left stick alone: the input manager's "Horizontal" and "Vertical" also carry the
// keys, smoothed, which would go on pushing the joystick for a moment after a key is let go.
const char* const kStickX = "Pad Left X";
const char* const kStickY = "Pad Left Y";

void AddStickAxes() {
    std::vector<InputAxis> axes = Input::axes();
    if (std::any_of(axes.begin(), axes.end(), [](const InputAxis& a) { return a.name == kStickX; })) return;
    for (const auto& [name, axis] : {std::pair{kStickX, 0}, std::pair{kStickY, 1}}) {
        InputAxis a;
        a.name = name;
        a.source = InputAxis::Source::GamepadAxis;
        a.axis = axis;
        a.dead = 0.19f;
        a.sensitivity = 1;
        axes.push_back(a);
    }
    Input::SetAxes(std::move(axes));
}

bool AnyKey(std::initializer_list<const char*> keys) {
    return std::any_of(keys.begin(), keys.end(), [](const char* k) { return Input::GetKey(k); });
}

// -1, 0 or 1 from a pair of key sets; both sides held cancel out.
float KeyPair(std::initializer_list<const char*> negative, std::initializer_list<const char*> positive) {
    return static_cast<float>(AnyKey(positive)) - static_cast<float>(AnyKey(negative));
}

}  // namespace

void DesktopControls::Awake() {
    AddStickAxes();
    lastMouse_ = Input::mousePosition();
}

void DesktopControls::Update() {
    const float walk = KeyPair({"s", "down"}, {"w", "up"}) * walkDeflection;
    Feed("Vertical", walk != 0 ? walk : Input::GetDeviceAxis(kStickY), lastVertical_);
    const float turn = KeyPair({"a", "left"}, {"d", "right"});
    Feed("Horizontal", turn != 0 ? turn : Input::GetDeviceAxis(kStickX), lastHorizontal_);

    const Vector3 mouse = Input::mousePosition();
    const float moved = mouse.x - lastMouse_.x;
    lastMouse_ = mouse;
    Feed("Mouse X", Input::GetMouseButton(1) ? std::clamp(moved * mouseSensitivity, -1.0f, 1.0f) : 0.0f, lastMouseX_);

    const bool attack = AnyKey({"space", "joystick button 0"});
    if (attack && !attackHeld_ && attackButton && attackButton->isActiveAndEnabled()) {
        attackHeld_ = true;
        attackButton->onPointerDown.Invoke();
    } else if (!attack && attackHeld_) {
        ReleaseAttack();
    }

    if (Input::GetKeyDown("escape") || Input::GetKeyDown("p") || Input::GetKeyDown("joystick button 7")) TogglePause();
}

void DesktopControls::TogglePause() {
    // On the pause panel the same key resumes; elsewhere it pauses. A key presses only what a
    // finger could: nothing while the button is hidden or covered (the mission text, an outcome).
    for (Button* b : {resumeButton.get(), pauseButton.get()}) {
        std::string covered;
        if (b && UiCanPress(b->gameObject(), covered)) return b->Press();
    }
}

void DesktopControls::OnDisable() {
    // Nothing stays pushed by a control that is gone.
    ReleaseAttack();
    Feed("Vertical", 0, lastVertical_);
    Feed("Horizontal", 0, lastHorizontal_);
    Feed("Mouse X", 0, lastMouseX_);
}

void DesktopControls::Feed(const std::string& axis, float value, float& last) {
    // The keys are a control of their own on the axis: the on-screen joystick, scripts and the
    // autopilot keep their share, and the axis reads whichever is pushed further.
    if (value == last) return;
    last = value;
    Input::SetVirtualAxis(axis, value, GetInstanceID());
}

void DesktopControls::ReleaseAttack() {
    if (!attackHeld_) return;
    attackHeld_ = false;
    if (attackButton) attackButton->onPointerUp.Invoke();
}

}  // namespace sj
