#pragma once
// The names keys go by ("space", "left shift", "a", "mouse 0", "joystick button 0"), as an index
// into one table. Internal to platform/input.
#include <string>
#include <string_view>

namespace sj::input {

// -1 for a name that is no key.
int KeyIndex(std::string_view name);
const std::string& KeyName(int index);
int KeyCount();

// The table's own entries for the mouse and gamepad buttons.
int MouseButtonKey(int button);    // 0 left, 1 right, 2 middle; -1 beyond
int GamepadButtonKey(int button);  // 0..19; -1 beyond

}  // namespace sj::input
