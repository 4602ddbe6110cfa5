/*
 * Builds the starting list of input axes: each helper fills one InputAxis for one kind of source,
 * and DefaultInputAxes strings the results together. Entries that repeat a name, such as the key
 * pair and the stick for Horizontal, are separate sources of the same axis.
 */
#include "platform/input/input_axis.h"

namespace sj {
namespace {

InputAxis Buttons(std::string name, std::string negative, std::string positive, std::string altNegative = "",
                  std::string altPositive = "") {
    InputAxis a;
    a.name = std::move(name);
    a.negativeButton = std::move(negative);
    a.positiveButton = std::move(positive);
    a.altNegativeButton = std::move(altNegative);
    a.altPositiveButton = std::move(altPositive);
    return a;
}

// A button that only pushes one way; it snaps to 1 and back, like a trigger.
InputAxis Press(std::string name, std::string button, std::string alt = "") {
    InputAxis a = Buttons(std::move(name), "", std::move(button), "", std::move(alt));
    // At 1000 units per second the value covers the way from 0 to 1 in a millisecond, where the
    // default of 3 takes a third of a second.
    a.sensitivity = a.gravity = 1000;
    return a;
}

InputAxis Stick(std::string name, int axis) {
    InputAxis a;
    a.name = std::move(name);
    a.source = InputAxis::Source::GamepadAxis;
    a.axis = axis;
    // Replaces the tiny default of 0.001, so a stick that settles at 0.1 still counts as at rest.
    a.dead = 0.19f;
    a.sensitivity = 1;
    return a;
}

InputAxis Mouse(std::string name, int axis) {
    InputAxis a;
    a.name = std::move(name);
    a.source = InputAxis::Source::MouseMovement;
    a.axis = axis;
    a.sensitivity = 0.1f;  // per pixel
    // No dead zone, so a movement of one pixel, worth 0.1, still counts.
    a.dead = 0;
    return a;
}

}  // namespace

std::vector<InputAxis> DefaultInputAxes() {
    return {
        Buttons("Horizontal", "left", "right", "a", "d"),
        Buttons("Vertical", "down", "up", "s", "w"),
        Stick("Horizontal", 0),
        Stick("Vertical", 1),
        Press("Fire1", "left ctrl", "mouse 0"),
        Press("Fire2", "left alt", "mouse 1"),
        Press("Fire3", "left shift", "mouse 2"),
        Press("Jump", "space", "joystick button 0"),
        Press("run", "left shift", "joystick button 5"),
        Mouse("Mouse X", 0),
        Mouse("Mouse Y", 1),
        Mouse("Mouse ScrollWheel", 2),
        Stick("Mouse X", 2),
        Stick("Mouse Y", 3),
        Press("Submit", "return", "joystick button 0"),
        Press("Cancel", "escape", "joystick button 1"),
    };
}

}  // namespace sj
