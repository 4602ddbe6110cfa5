#pragma once
// One entry of the input manager: a named axis fed by a pair of buttons, the mouse or a gamepad
// stick. Several entries may share a name (keys and a stick both drive "Horizontal"); the axis
// then reads whichever is pushed furthest.
#include <string>
#include <vector>

namespace sj {

struct InputAxis {
    enum class Source { Buttons, MouseMovement, GamepadAxis };

    std::string name;
    Source source = Source::Buttons;
    // Buttons: key names ("a", "left", "mouse 0", "joystick button 0"); empty for none.
    std::string negativeButton, positiveButton, altNegativeButton, altPositiveButton;
    // Buttons: how fast the value moves towards the pressed side, and back to 0 once released
    // (units per second); snap jumps to 0 first when the opposite side is pressed.
    float sensitivity = 3, gravity = 3;
    bool snap = true;
    // Mouse: 0 horizontal, 1 vertical, 2 wheel. Gamepad: 0 left x, 1 left y, 2 right x, 3 right y,
    // 4 left trigger, 5 right trigger (stick y is up-positive).
    int axis = 0;
    float dead = 0.001f;  // a stick inside this is at rest
    bool invert = false;
};

// The axes every run starts with: Horizontal, Vertical, Fire1..3, Jump, run, Mouse X, Mouse Y,
// Mouse ScrollWheel, Submit, Cancel.
std::vector<InputAxis> DefaultInputAxes();

}  // namespace sj
