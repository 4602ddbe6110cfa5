#pragma once
// Input: keys, mouse, touches, gamepad and the named axes of the input manager, read by game
// code through one static facade. Everything that happens (a window's events, a test's or a
// script's injections) is queued and takes effect at the next poll, the first step of a frame,
// so a key's down and up edges hold for exactly that one frame.
//
// Screen positions are pixels of Screen::width() x height(), origin at the bottom left, y up.
// Pointer ids: kMousePointer is the mouse (its left button); 0 and up are fingers.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/input/input_axis.h"

namespace sj {

inline constexpr int kMousePointer = -1;

enum class PointerPhase { Down, Move, Up };

// One pointer change of this frame, in the order it happened (what the UI routes).
struct PointerInput {
    PointerPhase phase = PointerPhase::Down;
    int pointerId = kMousePointer;
    Vector2 position;
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = -1;
    Vector2 position;
    Vector2 deltaPosition;  // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

// A point of a window (in the window's points, y down, as the windowing system reports the
// mouse) on the screen the game draws (pixels of the drawable, y up). On a high-density display
// the drawable has more pixels than the window has points: 2x, 1.5x or unequal in x and y.
Vector2 WindowToScreen(Vector2 windowPoint, Vector2 windowSize, Vector2 screenSize);

class Input {
public:
    // ---- keys ("space", "escape", "a", "left shift", "mouse 0", "joystick button 0")
    static bool GetKey(const std::string& name);
    static bool GetKeyDown(const std::string& name);  // only in the frame it went down
    static bool GetKeyUp(const std::string& name);    // only in the frame it came up
    static bool anyKey();
    static bool anyKeyDown();
    static bool IsKeyName(const std::string& name);

    // ---- mouse
    static Vector3 mousePosition();
    static bool GetMouseButton(int button);  // 0 left, 1 right, 2 middle
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mouseScrollDelta();

    // ---- touches (fingers on the screen this frame; an ended one is listed for its last frame)
    static int touchCount();
    static Touch GetTouch(int index);  // fingerId -1 (with a log line) when out of range
    static const std::vector<Touch>& touches();

    // ---- named axes
    // The input manager's axis combined with the on-screen control of the same name: whichever is
    // pushed further. Unknown names read 0 (with one log line per name).
    static float GetAxis(const std::string& name);
    static float GetAxisRaw(const std::string& name);  // buttons without smoothing: -1, 0 or 1
    static float GetDeviceAxis(const std::string& name);  // keys, mouse and gamepad only
    static float GetVirtualAxis(const std::string& name);  // on-screen controls only (furthest pushed); 0 if unset
    // Held / went down / came up for the buttons of an axis ("Fire1", "Jump").
    static bool GetButton(const std::string& name);
    static bool GetButtonDown(const std::string& name);
    static bool GetButtonUp(const std::string& name);
    // What on-screen controls (a virtual joystick, a touch pad) set; immediate. A value that is
    // not a finite number is refused (false, with a log line). Several controls may feed one name,
    // each with its own id (its GetInstanceID()): the axis reads the one pushed furthest, and a
    // control let go leaves the others' values. Without an id, the value is the scripts' own.
    static bool SetVirtualAxis(const std::string& name, float value);
    static bool SetVirtualAxis(const std::string& name, float value, int controlId);
    static void ClearVirtualAxis(const std::string& name);  // every control's share
    static void ClearVirtualAxis(const std::string& name, int controlId);
    static void ClearVirtualAxes();
    static void SetAxes(std::vector<InputAxis> axes);
    static const std::vector<InputAxis>& axes();

    // ---- injection (tests, scripted play, and the window layer's events); queued for the next poll
    static bool InjectKey(const std::string& name, bool down);  // false for an unknown name
    // Moves or presses a pointer; kMousePointer also moves the mouse and its left button, a
    // finger id (0 and up) is a touch. False for a bad id or a position that is not finite.
    static bool InjectPointer(PointerPhase phase, Vector2 position, int pointerId = kMousePointer);
    // A finger as a touch screen reports it: the device's own finger id and x, y as fractions of
    // the screen from its top left. It is made into the SDL event a phone delivers and handled
    // as one. False for a position outside 0..1, or a move or lift of a finger that is not down.
    static bool InjectFinger(PointerPhase phase, std::int64_t deviceFinger, Vector2 fraction);
    static void InjectMouseButton(int button, bool down);  // right and middle buttons
    static void InjectScroll(Vector2 delta);
    static void InjectGamepadAxis(int axis, float value);  // axis numbering as in InputAxis
    static void InjectFocusLost();  // everything held is let go
    // One SDL_Event (pass its address): keys, mouse, fingers, wheel, gamepad, focus. Returns
    // whether it was an input event. For window code that drains SDL events itself.
    static bool HandleSdlEvent(const void* sdlEvent);

    // ---- recording (replays): while on, every injected event, every scripts' axis (no control
    // id) and every noted line is kept, in order, as a line in scripted play's syntax; the input
    // system closes each frame (RecordFrame). Names and paths are written quoted.
    static void StartRecording();  // forgets what was kept
    static void StopRecording();
    static bool IsRecording();
    static void RecordLine(const std::string& line);  // kept only while recording
    // Closes a frame of `seconds` real time: "frame SECONDS", or "frames N SECONDS" for a run of
    // frames of one length.
    static void RecordFrame(double seconds);
    static const std::vector<std::string>& RecordedLines();
    // Does what a recorded event line says (`words` split as a script splits them): key, axis,
    // pointer, mouse-button, scroll, pad, focus-lost. False when it is none of those.
    static bool ApplyRecordedLine(const std::vector<std::string>& words);
    // "text" with \" and \\ escaped, as a script reads one word.
    static std::string Quoted(const std::string& text);

    // ---- the frame
    // Applies what was queued and moves the edges on; once per frame number (later calls in the
    // same frame do nothing), `dt` being the frame's real time (axis smoothing).
    static void Poll(std::int64_t frame, float dt);
    static const std::vector<PointerInput>& framePointerEvents();
    // Back to nothing held, no axes moved, the default axes; for a new engine.
    static void Reset();
};

}  // namespace sj
