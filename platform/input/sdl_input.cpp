/*
 * Turns SDL events into the queued injections of Input. HandleSdlEvent picks out the event's type,
 * the helpers above it translate SDL's key codes, pad numbers, finger ids and coordinates into the
 * game's own, and the result goes to an Inject call, taking effect at the next poll. InjectFinger
 * goes the other way round: it builds an SDL finger event and sends it through the same path. Open
 * gamepads and the finger numbering outlive a single event, in two function-local statics, until
 * CloseGamepads empties both.
 */
#include "platform/input/sdl_input.h"

#include <SDL.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/input/input.h"

namespace sj {
namespace {

// The pads opened by HandleSdlEvent and not yet closed. Each pointer is owned here: whoever closes
// a pad must also take it off this list, or CloseGamepads would close it a second time.
std::vector<SDL_GameController*>& Gamepads() {
    static std::vector<SDL_GameController*> pads;
    return pads;
}

// SDL's finger ids are large and device-wide; the game sees small ones, lowest free first.
std::map<SDL_FingerID, int>& Fingers() {
    static std::map<SDL_FingerID, int> fingers;
    return fingers;
}

// Without a current engine the size falls back to 1280 x 720, so events can still be converted.
void ScreenSize(float& w, float& h) {
    const Engine* e = Engine::TryCurrent();
    w = static_cast<float>(e ? e->screenWidth : 1280);
    h = static_cast<float>(e ? e->screenHeight : 720);
}

// The window's size starts out as the screen's, so when SDL knows no window of this id the scale
// is 1:1.
Vector2 FromWindow(Uint32 windowId, int x, int y) {
    float sw = 0, sh = 0;
    ScreenSize(sw, sh);
    int ww = static_cast<int>(sw), wh = static_cast<int>(sh);
    if (SDL_Window* w = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(w, &ww, &wh);
    return WindowToScreen({static_cast<float>(x), static_cast<float>(y)},
                          {static_cast<float>(ww), static_cast<float>(wh)}, {sw, sh});
}

// SDL gives fingers as fractions from the top left, so no window size is needed, only the y flip.
// On 1280 x 720, (0.5, 0.25) becomes (640, 540).
Vector2 FromFinger(float x, float y) {
    float sw = 0, sh = 0;
    ScreenSize(sw, sh);
    return {x * sw, (1.0f - y) * sh};
}

// A finger already known keeps its number, even on a second down. An unknown one gets a number
// only if assign is set; otherwise the answer is -2, which cannot be taken for kMousePointer (-1).
// With 0 and 1 down, lifting 0 frees it and the next new finger is 0 again, not 2.
int FingerId(SDL_FingerID id, bool assign) {
    auto& f = Fingers();
    const auto it = f.find(id);
    if (it != f.end()) return it->second;
    if (!assign) return -2;
    int small = 0;
    while (std::any_of(f.begin(), f.end(), [small](const auto& p) { return p.second == small; })) ++small;
    f[id] = small;
    return small;
}

// Works from the keycode, which follows the keyboard layout, not from the physical position.
// Letters, digits and F1 to F12 are contiguous ranges in SDL, so the offset gives the name: F5 is
// 4 past F1, hence "f5". The names must be ones InjectKey knows, or the key is refused there.
std::string KeyName(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return std::string(1, static_cast<char>('a' + (k - SDLK_a)));
    if (k >= SDLK_0 && k <= SDLK_9) return std::string(1, static_cast<char>('0' + (k - SDLK_0)));
    if (k >= SDLK_F1 && k <= SDLK_F12) return "f" + std::to_string(k - SDLK_F1 + 1);
    switch (k) {
        case SDLK_SPACE: return "space";
        case SDLK_RETURN: return "return";
        case SDLK_KP_ENTER: return "enter";
        case SDLK_ESCAPE: return "escape";
        case SDLK_TAB: return "tab";
        case SDLK_BACKSPACE: return "backspace";
        case SDLK_DELETE: return "delete";
        case SDLK_INSERT: return "insert";
        case SDLK_HOME: return "home";
        case SDLK_END: return "end";
        case SDLK_PAGEUP: return "page up";
        case SDLK_PAGEDOWN: return "page down";
        case SDLK_UP: return "up";
        case SDLK_DOWN: return "down";
        case SDLK_LEFT: return "left";
        case SDLK_RIGHT: return "right";
        case SDLK_LSHIFT: return "left shift";
        case SDLK_RSHIFT: return "right shift";
        case SDLK_LCTRL: return "left ctrl";
        case SDLK_RCTRL: return "right ctrl";
        case SDLK_LALT: return "left alt";
        case SDLK_RALT: return "right alt";
        case SDLK_LGUI: return "left cmd";
        case SDLK_RGUI: return "right cmd";
        case SDLK_CAPSLOCK: return "caps lock";
        case SDLK_MINUS: return "-";
        case SDLK_EQUALS: return "=";
        case SDLK_LEFTBRACKET: return "[";
        case SDLK_RIGHTBRACKET: return "]";
        case SDLK_BACKSLASH: return "\\";
        case SDLK_SEMICOLON: return ";";
        case SDLK_QUOTE: return "'";
        case SDLK_COMMA: return ",";
        case SDLK_PERIOD: return ".";
        case SDLK_SLASH: return "/";
        case SDLK_BACKQUOTE: return "`";
        default: return "";
    }
}

// The usual numbering of pad buttons: A, B, X, Y, shoulders, back, start, sticks, guide, d-pad.
int PadButton(Uint8 b) {
    // SDL's own order differs (its left shoulder is 9, here 4), so the value can't be passed
    // through. The highest number given out, 14, is also the bound of the release loop for a
    // removed pad; extend both together.
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A: return 0;
        case SDL_CONTROLLER_BUTTON_B: return 1;
        case SDL_CONTROLLER_BUTTON_X: return 2;
        case SDL_CONTROLLER_BUTTON_Y: return 3;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return 4;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return 5;
        case SDL_CONTROLLER_BUTTON_BACK: return 6;
        case SDL_CONTROLLER_BUTTON_START: return 7;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return 8;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return 9;
        case SDL_CONTROLLER_BUTTON_GUIDE: return 10;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return 11;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return 12;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return 13;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return 14;
        default: return -1;
    }
}

bool PadAxis(const SDL_ControllerAxisEvent& a) {
    // SDL's range is lopsided, -32768 to 32767. Dividing by 32767 makes full right exactly 1, and
    // the clamp brings full left, about -1.00003, back to -1.
    const float v = std::max(-1.0f, static_cast<float>(a.value) / 32767.0f);
    switch (a.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: Input::InjectGamepadAxis(0, v); return true;
        case SDL_CONTROLLER_AXIS_LEFTY: Input::InjectGamepadAxis(1, -v); return true;  // SDL's y points down
        case SDL_CONTROLLER_AXIS_RIGHTX: Input::InjectGamepadAxis(2, v); return true;
        case SDL_CONTROLLER_AXIS_RIGHTY: Input::InjectGamepadAxis(3, -v); return true;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: Input::InjectGamepadAxis(4, v); return true;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: Input::InjectGamepadAxis(5, v); return true;
        default: return false;
    }
}

}  // namespace

Vector2 WindowToScreen(Vector2 p, Vector2 window, Vector2 screen) {
    // Written as a negated comparison so that a NaN size is caught too, as well as zero, before
    // the division.
    if (!(window.x > 0) || !(window.y > 0)) return {};
    // Through the middle of the point's pixel, so that a click lands inside the pixel it shows.
    return {(p.x + 0.5f) * screen.x / window.x, screen.y - (p.y + 0.5f) * screen.y / window.y};
}

bool Input::HandleSdlEvent(const void* sdlEvent) {
    if (!sdlEvent) return false;
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat downs of a held key count as input but are not injected; the key is
            // already down.
            if (e.key.repeat) return true;
            const std::string name = KeyName(e.key.keysym.sym);
            if (!name.empty()) InjectKey(name, e.type == SDL_KEYDOWN);
            return true;
        }
        case SDL_MOUSEMOTION:
            // Fingers come as finger events; SDL's copies of them as mouse events are dropped.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            InjectPointer(PointerPhase::Move, FromWindow(e.motion.windowID, e.motion.x, e.motion.y));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Without this a tap would press the mouse's left button as well as the touch.
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // The left button travels as a pointer event because it carries its position and
            // belongs to kMousePointer; the other two need only their state. Side buttons inject
            // nothing.
            if (e.button.button == SDL_BUTTON_LEFT)
                InjectPointer(down ? PointerPhase::Down : PointerPhase::Up,
                              FromWindow(e.button.windowID, e.button.x, e.button.y));
            else if (e.button.button == SDL_BUTTON_RIGHT)
                InjectMouseButton(1, down);
            else if (e.button.button == SDL_BUTTON_MIDDLE)
                InjectMouseButton(2, down);
            return true;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return true;
            // Under flipped ("natural") scrolling SDL reports opposite signs, so a y of 1 is
            // turned into -1.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            InjectScroll({static_cast<float>(e.wheel.x) * flip, static_cast<float>(e.wheel.y) * flip});
            return true;
        }
        case SDL_FINGERDOWN: {
            const int id = FingerId(e.tfinger.fingerId, true);
            InjectPointer(PointerPhase::Down, FromFinger(e.tfinger.x, e.tfinger.y), id);
            return true;
        }
        case SDL_FINGERMOTION: {
            const int id = FingerId(e.tfinger.fingerId, false);
            if (id >= 0) InjectPointer(PointerPhase::Move, FromFinger(e.tfinger.x, e.tfinger.y), id);
            return true;
        }
        case SDL_FINGERUP: {
            // Looked up before the erase below, which frees the small number for the next finger.
            const int id = FingerId(e.tfinger.fingerId, false);
            if (id >= 0) InjectPointer(PointerPhase::Up, FromFinger(e.tfinger.x, e.tfinger.y), id);
            Fingers().erase(e.tfinger.fingerId);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: return PadAxis(e.caxis);
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const int b = PadButton(e.cbutton.button);
            if (b >= 0) InjectKey("joystick button " + std::to_string(b), e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // For an added pad, which is a device index; for a removed one it is an instance id,
            // hence the different lookup below. A pad has to be open before SDL reports its axes
            // and buttons.
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) Gamepads().push_back(pad);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto& pads = Gamepads();
            if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(e.cdevice.which)) {
                std::erase(pads, pad);
                SDL_GameControllerClose(pad);
            }
            // What the pad held is let go, or a stick would keep pushing.
            for (int axis = 0; axis < 6; ++axis) InjectGamepadAxis(axis, 0);
            for (int b = 0; b <= 14; ++b) InjectKey("joystick button " + std::to_string(b), false);
            return true;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                InjectFocusLost();
                return true;
            }
            return false;
        default: return false;
    }
}

bool Input::InjectFinger(PointerPhase phase, std::int64_t deviceFinger, Vector2 fraction) {
    // Stated as what must hold, so a NaN fraction fails as well. Both edges, 0 and 1, are
    // accepted.
    if (!(fraction.x >= 0 && fraction.x <= 1 && fraction.y >= 0 && fraction.y <= 1)) return false;
    // Asks the same map that real finger events fill, since HandleSdlEvent would silently ignore a
    // move or lift of an unknown finger and still return true.
    const bool down = Fingers().count(static_cast<SDL_FingerID>(deviceFinger)) > 0;
    if (phase != PointerPhase::Down && !down) return false;
    SDL_Event e{};
    e.type = phase == PointerPhase::Down ? SDL_FINGERDOWN : phase == PointerPhase::Move ? SDL_FINGERMOTION : SDL_FINGERUP;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = static_cast<SDL_FingerID>(deviceFinger);
    e.tfinger.x = fraction.x;
    e.tfinger.y = fraction.y;
    e.tfinger.pressure = phase == PointerPhase::Up ? 0.0f : 1.0f;
    return HandleSdlEvent(&e);
}

namespace input {

// InputSystem's destructor calls this before it quits SDL's controller subsystem, while the
// handles are still valid. Clearing the list leaves no closed pointers behind, and clearing the
// fingers starts their numbering at 0 again.
void CloseGamepads() {
    for (SDL_GameController* pad : Gamepads()) SDL_GameControllerClose(pad);
    Gamepads().clear();
    Fingers().clear();
}

}  // namespace input
}  // namespace sj
