/*
 * Keeps the key names in one table and turns names into indices and back. The table is built at
 * first use and does not change after that, so an index or a name reference stays valid for the
 * rest of the run.
 */
#include "platform/input/key_names.h"

#include <vector>

namespace sj::input {
namespace {

constexpr int kMouseButtons = 3;
constexpr int kGamepadButtons = 20;

struct Table {
    std::vector<std::string> names;
    int firstMouse = 0, firstGamepad = 0;

    // The order fixes the indices: 87 keyboard names come first ("a" is 0, "0" is 26, "f1" is 36,
    // "space" is 51), then the mouse buttons from 87 and the gamepad buttons from 90, 110 names in
    // all.
    Table() {
        for (char c = 'a'; c <= 'z'; ++c) names.emplace_back(1, c);
        for (char c = '0'; c <= '9'; ++c) names.emplace_back(1, c);
        for (int i = 1; i <= 15; ++i) names.push_back("f" + std::to_string(i));
        for (const char* n :
             {"space", "return", "enter", "escape", "tab", "backspace", "delete", "insert", "home", "end", "page up",
              "page down", "up", "down", "left", "right", "left shift", "right shift", "left ctrl", "right ctrl",
              "left alt", "right alt", "left cmd", "right cmd", "caps lock", "-", "=", "[", "]", "\\", ";", "'", ",",
              ".", "/", "`"})
            names.emplace_back(n);
        firstMouse = static_cast<int>(names.size());
        for (int i = 0; i < kMouseButtons; ++i) names.push_back("mouse " + std::to_string(i));
        firstGamepad = static_cast<int>(names.size());
        for (int i = 0; i < kGamepadButtons; ++i) names.push_back("joystick button " + std::to_string(i));
    }
};

const Table& T() {
    static const Table t;
    return t;
}

}  // namespace

int KeyIndex(std::string_view name) {
    const auto& names = T().names;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

// Throws std::out_of_range for an index outside the table; a -1 from KeyIndex becomes a huge
// size_t and throws too.
const std::string& KeyName(int index) { return T().names.at(static_cast<std::size_t>(index)); }
int KeyCount() { return static_cast<int>(T().names.size()); }

int MouseButtonKey(int button) { return button >= 0 && button < kMouseButtons ? T().firstMouse + button : -1; }
int GamepadButtonKey(int button) {
    return button >= 0 && button < kGamepadButtons ? T().firstGamepad + button : -1;
}

}  // namespace sj::input
