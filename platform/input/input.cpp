/*
 * Collects keyboard, mouse, touch and gamepad input and answers the game's questions about it,
 * frame by frame. The Inject calls only check an event, note it when recording, and queue it;
 * Poll, once per frame number, ages last frame's state, applies the queue in order and then works
 * out the axes. The queries read what Poll left, so they give steady answers between polls;
 * virtual axes are the exception and take effect as soon as they are written. Everything sits in
 * one State reached through S(). Recorded lines hold numbers exactly, and ApplyRecordedLine turns
 * them back into the same injections.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <set>

#include "platform/core/log.h"
#include "platform/input/key_names.h"

namespace sj {
namespace {

using input::KeyIndex;

constexpr int kGamepadAxes = 6;

// One injected event waiting for Poll. Which fields count depends on the kind: vec is a pointer's
// position or a scroll's delta, while axis and value belong to the gamepad. A pointer event whose
// vec.x is NaN stands for a left button press or release at wherever the mouse is when the event
// is applied.
struct Queued {
    enum class Kind { Key, Pointer, Scroll, GamepadAxis, FocusLost } kind = Kind::Key;
    int key = -1;
    bool down = false;
    PointerPhase phase = PointerPhase::Down;
    int pointerId = kMousePointer;
    Vector2 vec;
    int axis = 0;
    float value = 0;
};

// An axis entry with its buttons looked up once and its smoothed value.
struct AxisState {
    // Key indices, with -1 for a button the axis doesn't have; Flag reads -1 as not pressed, so
    // users need no check of their own.
    int negative = -1, positive = -1, altNegative = -1, altPositive = -1;
    // The two differ only for button axes, where value creeps towards raw; mouse and gamepad axes
    // set both alike.
    float value = 0, raw = 0;
};

struct State {
    std::vector<Queued> queue;
    // These hold just 0 or 1. held lasts until the release, while down and up mark changes since
    // the last Poll and are wiped by the next one.
    std::vector<char> held, down, up;  // by key index
    Vector2 mouse, mouseDelta, scroll;
    std::vector<Touch> touches;
    // Each pointer event that took effect this frame, in order, so a press and release within one
    // frame both stay visible here.
    std::vector<PointerInput> framePointers;
    float gamepad[kGamepadAxes] = {};
    std::vector<InputAxis> axes;
    // Runs parallel to axes: entry i belongs to axes[i], so the two may only be replaced together,
    // through SetAxes.
    std::vector<AxisState> axisStates;
    // Per axis name, what each on-screen control (by id; 0 for scripts) last wrote, in first-write order.
    std::map<std::string, std::vector<std::pair<int, float>>, std::less<>> virtualAxes;
    // Complaints already logged, with a prefix ("key ", "axis ", "button ") so that the same name
    // can be reported once for each use.
    std::set<std::string, std::less<>> warned;
    // Starts at a value no ordinary frame number has, so that the first Poll isn't taken for a
    // repeat.
    std::int64_t lastFrame = std::numeric_limits<std::int64_t>::min();
    bool recording = false;
    std::vector<std::string> recorded;
    // The last "frame" line and how many frames of that time it stands for; the scripts' axis
    // values last kept (an unchanged one is not kept again, until the axis is cleared).
    std::size_t frameLine = SIZE_MAX;
    double frameSeconds = 0;
    long frameRun = 0;
    std::map<std::string, float, std::less<>> recordedAxes;

    State() { Clear(); }
    void Clear() {
        queue.clear();
        const auto n = static_cast<std::size_t>(input::KeyCount());
        held.assign(n, 0);
        down.assign(n, 0);
        up.assign(n, 0);
        mouse = mouseDelta = scroll = {};
        touches.clear();
        framePointers.clear();
        std::fill(std::begin(gamepad), std::end(gamepad), 0.0f);
        virtualAxes.clear();
        warned.clear();
        lastFrame = std::numeric_limits<std::int64_t>::min();
        SetAxes(DefaultInputAxes());
    }
    // Looks up the button names here once, so that the per-frame update works on indices alone.
    // All smoothed values start again from 0.
    void SetAxes(std::vector<InputAxis> list) {
        axes = std::move(list);
        axisStates.assign(axes.size(), {});
        for (std::size_t i = 0; i < axes.size(); ++i) {
            const InputAxis& a = axes[i];
            AxisState& s = axisStates[i];
            s.negative = Button(a, a.negativeButton);
            s.positive = Button(a, a.positiveButton);
            s.altNegative = Button(a, a.altNegativeButton);
            s.altPositive = Button(a, a.altPositiveButton);
        }
    }
    // Runs inside State's constructor too, while S() is still making its static object, so it must
    // not call S().
    int Button(const InputAxis& a, const std::string& name) {
        if (name.empty()) return -1;
        const int k = KeyIndex(name);
        if (k < 0) Log::Error("Input axis \"" + a.name + "\": \"" + name + "\" is no key");
        return k;
    }
};

State& S() {
    static State s;
    return s;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The key's index, or -1 with one log line per unknown name.
int Key(const std::string& name) {
    const int k = KeyIndex(Lower(name));
    if (k < 0 && S().warned.insert("key " + name).second) Log::Error("Input key \"" + name + "\" is unknown");
    return k;
}

// Negative indices read as false; others must be below KeyCount(), the size of the flag tables.
bool Flag(const std::vector<char>& flags, int k) { return k >= 0 && flags[static_cast<std::size_t>(k)] != 0; }

// Only a real change sets an edge: a repeated press leaves down alone, and a release of a key that
// isn't held does nothing. A key pressed and released between two polls ends with held 0 but both
// down and up at 1, so a quick tap isn't lost. k must be a valid index, which the inject functions
// check before queueing.
void SetKey(int k, bool isDown) {
    State& s = S();
    const auto i = static_cast<std::size_t>(k);
    if (isDown && !s.held[i]) {
        s.held[i] = 1;
        s.down[i] = 1;
    } else if (!isDown && s.held[i]) {
        s.held[i] = 0;
        s.up[i] = 1;
    }
}

// Skips fingers already lifted or canceled, which stay in the list until the next Poll, so an id
// used again in the same frame counts as a new touch. The pointer is into the vector and doesn't
// survive a push or an erase.
Touch* FindTouch(int id) {
    for (Touch& t : S().touches)
        if (t.fingerId == id && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
    return nullptr;
}

// Applies one pointer event to the mouse or to a finger. The mouse always has a position, so an
// unpaired press or release still counts as a move; for a finger, an unpaired event is dropped
// whole and leaves no entry in framePointers.
void ApplyPointer(PointerPhase phase, int id, Vector2 pos) {
    State& s = S();
    if (id == kMousePointer) {
        // A press while pressed, or a release while released, is only a move: pairs stay whole.
        const int left = input::MouseButtonKey(0);
        const bool pressed = Flag(s.held, left);
        if ((phase == PointerPhase::Down && pressed) || (phase == PointerPhase::Up && !pressed))
            phase = PointerPhase::Move;
        // Added up rather than set, since several moves may arrive in one frame: from x 10 to 14
        // and then to 11 gives a delta of 4 - 3 = 1. The old position must be read before the next
        // line replaces it.
        s.mouseDelta += pos - s.mouse;
        s.mouse = pos;
        if (phase != PointerPhase::Move) SetKey(left, phase == PointerPhase::Down);
        s.framePointers.push_back({phase, id, pos});
        return;
    }
    Touch* t = FindTouch(id);
    switch (phase) {
        case PointerPhase::Down:
            if (t) return;
            // A finger that lifted and landed again within the frame still has its ended entry;
            // removing it keeps one entry per id.
            std::erase_if(s.touches, [id](const Touch& o) { return o.fingerId == id; });
            s.touches.push_back({id, pos, {}, TouchPhase::Began});
            break;
        case PointerPhase::Move:
            if (!t) return;
            t->deltaPosition += pos - t->position;
            t->position = pos;
            // A touch that began this frame keeps Began even if it moved as well, so that its
            // start can still be seen.
            if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            break;
        case PointerPhase::Up:
            if (!t) return;
            t->deltaPosition += pos - t->position;
            t->position = pos;
            t->phase = TouchPhase::Ended;
            break;
    }
    s.framePointers.push_back({phase, id, pos});
}

// Ends whatever is pressed when the focus goes, as the releases may never arrive. Canceled touches
// also get an Up in framePointers, so those who follow pointer events see each press end.
void LetGoOfEverything() {
    State& s = S();
    for (Touch& t : s.touches)
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) {
            t.phase = TouchPhase::Canceled;
            s.framePointers.push_back({PointerPhase::Up, t.fingerId, t.position});
        }
    // Must come before the loop over all keys: once the left button's held flag is cleared,
    // ApplyPointer would turn this Up into a Move.
    if (Flag(s.held, input::MouseButtonKey(0))) ApplyPointer(PointerPhase::Up, kMousePointer, s.mouse);
    for (int k = 0; k < input::KeyCount(); ++k) SetKey(k, false);
    std::fill(std::begin(s.gamepad), std::end(s.gamepad), 0.0f);
}

void Apply(const Queued& e) {
    State& s = S();
    switch (e.kind) {
        case Queued::Kind::Key: SetKey(e.key, e.down); break;
        case Queued::Kind::Pointer: ApplyPointer(e.phase, e.pointerId, e.vec); break;
        case Queued::Kind::Scroll: s.scroll += e.vec; break;
        case Queued::Kind::GamepadAxis: s.gamepad[e.axis] = e.value; break;
        case Queued::Kind::FocusLost: LetGoOfEverything(); break;
    }
}

void UpdateAxes(float dt) {
    State& s = S();
    for (std::size_t i = 0; i < s.axes.size(); ++i) {
        const InputAxis& a = s.axes[i];
        AxisState& st = s.axisStates[i];
        float raw = 0, value = 0;
        switch (a.source) {
            case InputAxis::Source::Buttons: {
                const bool pos = Flag(s.held, st.positive) || Flag(s.held, st.altPositive);
                const bool neg = Flag(s.held, st.negative) || Flag(s.held, st.altNegative);
                // Opposite directions held together cancel to 0, and the axis then falls back by
                // gravity as if nothing were pressed.
                raw = static_cast<float>(pos) - static_cast<float>(neg);
                value = st.value;
                if (raw != 0) {
                    // With snap, a change of direction starts from 0. At value 0.5 with raw -1,
                    // sensitivity 3 and dt 0.1, the result is -0.3; without snap it would be 0.2.
                    if (a.snap && value * raw < 0) value = 0;
                    value = Mathf::MoveTowards(value, raw, a.sensitivity * dt);
                } else {
                    value = Mathf::MoveTowards(value, 0, a.gravity * dt);
                }
                break;
            }
            case InputAxis::Source::MouseMovement: {
                // Axis 0 is horizontal movement, 1 vertical, and any other number the vertical
                // scroll. These are already amounts per frame, so dt plays no part.
                const float d = a.axis == 0 ? s.mouseDelta.x : a.axis == 1 ? s.mouseDelta.y : s.scroll.y;
                raw = value = d * a.sensitivity;
                break;
            }
            case InputAxis::Source::GamepadAxis: {
                const float v = a.axis >= 0 && a.axis < kGamepadAxes ? s.gamepad[a.axis] : 0.0f;
                // Values inside the dead zone become 0; those outside pass at full size, not
                // rescaled from the zone's edge. With dead 0.2 and sensitivity 1, 0.19 gives 0 and
                // 0.25 gives 0.25.
                raw = value = std::fabs(v) < a.dead ? 0.0f : v * a.sensitivity;
                break;
            }
        }
        st.value = value;
        st.raw = raw;
    }
}

// The furthest-pushed entry of that name; false when the input manager has none.
bool DeviceAxis(std::string_view name, bool raw, float& out) {
    const State& s = S();
    bool found = false;
    out = 0;
    for (std::size_t i = 0; i < s.axes.size(); ++i) {
        if (s.axes[i].name != name) continue;
        found = true;
        float v = raw ? s.axisStates[i].raw : s.axisStates[i].value;
        if (s.axes[i].invert) v = -v;
        // Compares sizes without sign, so a key axis and a gamepad axis may share one name and the
        // stronger one wins; on a tie the earlier entry stays.
        if (std::fabs(v) > std::fabs(out)) out = v;
    }
    return found;
}

// Of the controls feeding one axis, the one pushed furthest (the first of equals).
float Furthest(const std::vector<std::pair<int, float>>& shares) {
    float out = 0;
    for (const auto& [control, value] : shares)
        if (std::fabs(value) > std::fabs(out)) out = value;
    return out;
}

// Merges the device's axes with the on-screen and script shares of the same name. A name known to
// either side is enough, so a purely virtual axis raises no complaint while it has a share.
float CombinedAxis(const std::string& name, bool raw) {
    State& s = S();
    float device = 0;
    const bool defined = DeviceAxis(name, raw, device);
    const auto it = s.virtualAxes.find(name);
    if (!defined && it == s.virtualAxes.end()) {
        if (s.warned.insert("axis " + name).second) Log::Error("Input axis \"" + name + "\" is not set up");
        return 0;
    }
    const float onScreen = it == s.virtualAxes.end() ? 0.0f : Furthest(it->second);
    // The larger push wins, whatever its sign: on screen -0.8 against device 0.5 gives -0.8. On a
    // tie the device's value is returned.
    return std::fabs(onScreen) > std::fabs(device) ? onScreen : device;
}

// Any button of the named axis in `flags`; false (logged once) when there is no such axis.
bool AxisButton(const std::string& name, const std::vector<char>& flags) {
    // One body serves GetButton, GetButtonDown and GetButtonUp, which differ only in the flag
    // table they pass. Negative buttons count as well, and entries with other sources are passed
    // over.
    State& s = S();
    bool found = false, on = false;
    for (std::size_t i = 0; i < s.axes.size(); ++i) {
        if (s.axes[i].name != name || s.axes[i].source != InputAxis::Source::Buttons) continue;
        found = true;
        const AxisState& st = s.axisStates[i];
        on = on || Flag(flags, st.positive) || Flag(flags, st.altPositive) || Flag(flags, st.negative) ||
             Flag(flags, st.altNegative);
    }
    if (!found && s.warned.insert("button " + name).second) Log::Error("Input button \"" + name + "\" is not set up");
    return on;
}

// Floats and doubles exactly, in hexadecimal ("0x1.8p+1").
std::string Exact(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%a", v);
    return buf;
}

// These words are the ones ApplyRecordedLine reads back; change both together.
const char* PhaseName(PointerPhase p) { return p == PointerPhase::Down ? "down" : p == PointerPhase::Up ? "up" : "move"; }

// Writes the event as a line of text that ApplyRecordedLine can read once it is split into words.
void Record(const Queued& e) {
    State& s = S();
    if (!s.recording) return;
    std::string line;
    switch (e.kind) {
        case Queued::Kind::Key:
            line = "key " + Input::Quoted(input::KeyName(e.key)) + (e.down ? " down" : " up");
            break;
        case Queued::Kind::Pointer:
            // A left button pressed where the mouse is has no position of its own.
            line = std::isnan(e.vec.x) ? std::string("mouse-button ") + PhaseName(e.phase)
                                       : std::string("pointer ") + PhaseName(e.phase) + " " + std::to_string(e.pointerId) +
                                             " " + Exact(e.vec.x) + " " + Exact(e.vec.y);
            break;
        case Queued::Kind::Scroll: line = "scroll " + Exact(e.vec.x) + " " + Exact(e.vec.y); break;
        case Queued::Kind::GamepadAxis: line = "pad " + std::to_string(e.axis) + " " + Exact(e.value); break;
        case Queued::Kind::FocusLost: line = "focus-lost"; break;
    }
    s.recorded.push_back(std::move(line));
}

// Recording happens here, on arrival, so the lines keep the order in which events came in, also
// relative to the frame lines. The event itself changes nothing until Poll.
void Enqueue(const Queued& e) {
    Record(e);
    S().queue.push_back(e);
}

// Reads the hexadecimal form that Exact writes, and plain decimals too. The whole text must be
// used up, so "1.5x" fails, as do an empty text, "nan", "inf" and numbers too large for a double.
bool ParseExact(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size() && std::isfinite(out);
}

}  // namespace

// ---- keys -----------------------------------------------------------------------------------

bool Input::GetKey(const std::string& name) { return Flag(S().held, Key(name)); }
bool Input::GetKeyDown(const std::string& name) { return Flag(S().down, Key(name)); }
bool Input::GetKeyUp(const std::string& name) { return Flag(S().up, Key(name)); }
// Mouse buttons share the key table and so count here; touches and gamepad axes don't.
bool Input::anyKey() {
    const auto& h = S().held;
    return std::find(h.begin(), h.end(), 1) != h.end();
}
bool Input::anyKeyDown() {
    const auto& d = S().down;
    return std::find(d.begin(), d.end(), 1) != d.end();
}
bool Input::IsKeyName(const std::string& name) { return KeyIndex(Lower(name)) >= 0; }

// ---- mouse ----------------------------------------------------------------------------------

Vector3 Input::mousePosition() { return {S().mouse.x, S().mouse.y, 0}; }
bool Input::GetMouseButton(int button) { return Flag(S().held, input::MouseButtonKey(button)); }
bool Input::GetMouseButtonDown(int button) { return Flag(S().down, input::MouseButtonKey(button)); }
bool Input::GetMouseButtonUp(int button) { return Flag(S().up, input::MouseButtonKey(button)); }
Vector2 Input::mouseScrollDelta() { return S().scroll; }

// ---- touches --------------------------------------------------------------------------------

int Input::touchCount() { return static_cast<int>(S().touches.size()); }
// A finger lifted this frame is still among the touches, so its Ended phase can be read until the
// next Poll. An index out of range gives a default Touch and a log line on each call.
Touch Input::GetTouch(int index) {
    const auto& t = S().touches;
    if (index < 0 || index >= static_cast<int>(t.size())) {
        Log::Error("Input.GetTouch(" + std::to_string(index) + "): there are " + std::to_string(t.size()) + " touches");
        return {};
    }
    return t[static_cast<std::size_t>(index)];
}
const std::vector<Touch>& Input::touches() { return S().touches; }

// ---- axes -----------------------------------------------------------------------------------

float Input::GetAxis(const std::string& name) { return CombinedAxis(name, false); }
float Input::GetAxisRaw(const std::string& name) { return CombinedAxis(name, true); }
// Looks at the devices alone, so a name that exists only as a virtual axis is reported as not set
// up here and reads 0.
float Input::GetDeviceAxis(const std::string& name) {
    float v = 0;
    if (!DeviceAxis(name, false, v) && S().warned.insert("axis " + name).second)
        Log::Error("Input axis \"" + name + "\" is not set up");
    return v;
}
float Input::GetVirtualAxis(const std::string& name) {
    const auto& v = S().virtualAxes;
    const auto it = v.find(name);
    return it == v.end() ? 0.0f : Furthest(it->second);
}
bool Input::GetButton(const std::string& name) { return AxisButton(name, S().held); }
bool Input::GetButtonDown(const std::string& name) { return AxisButton(name, S().down); }
bool Input::GetButtonUp(const std::string& name) { return AxisButton(name, S().up); }

bool Input::SetVirtualAxis(const std::string& name, float value) {
    // The scripts' own share (controls write theirs from the pointers, which are recorded).
    State& s = S();
    if (s.recording && std::isfinite(value)) {
        const auto [at, added] = s.recordedAxes.try_emplace(name, value);
        // 0.0 and -0.0 compare equal, so the sign bit is checked as well to keep a replay exact.
        // Writing 0.5 three times in a row gives one line.
        if (added || at->second != value || std::signbit(at->second) != std::signbit(value))
            s.recorded.push_back("axis " + Quoted(name) + " " + Exact(value));
        at->second = value;
    }
    return SetVirtualAxis(name, value, 0);
}
// Each control keeps a share of its own, and the furthest-pushed one counts, so controls don't
// overwrite each other. A value that isn't finite is refused and leaves the earlier share as it
// was.
bool Input::SetVirtualAxis(const std::string& name, float value, int controlId) {
    if (!std::isfinite(value)) {
        Log::Error("Input.SetVirtualAxis(\"" + name + "\"): the value is not a number");
        return false;
    }
    auto& shares = S().virtualAxes[name];
    const auto it = std::find_if(shares.begin(), shares.end(), [&](const auto& s) { return s.first == controlId; });
    if (it == shares.end())
        shares.emplace_back(controlId, value);
    else
        it->second = value;
    return true;
}
void Input::ClearVirtualAxis(const std::string& name) {
    S().virtualAxes.erase(name);
    // Forgetting the last recorded value makes the next script write produce a line again, even if
    // it repeats the old number.
    S().recordedAxes.erase(name);
}
void Input::ClearVirtualAxis(const std::string& name, int controlId) {
    if (controlId == 0) S().recordedAxes.erase(name);
    auto& v = S().virtualAxes;
    const auto it = v.find(name);
    if (it == v.end()) return;
    std::erase_if(it->second, [&](const auto& s) { return s.first == controlId; });
    // An empty list would still count as an existing axis in CombinedAxis, so the name goes with
    // its last share.
    if (it->second.empty()) v.erase(it);
}
void Input::ClearVirtualAxes() {
    S().virtualAxes.clear();
    S().recordedAxes.clear();
}
void Input::SetAxes(std::vector<InputAxis> axes) { S().SetAxes(std::move(axes)); }
const std::vector<InputAxis>& Input::axes() { return S().axes; }

// ---- injection ------------------------------------------------------------------------------

bool Input::InjectKey(const std::string& name, bool down) {
    const int k = KeyIndex(Lower(name));
    if (k < 0) return false;
    Queued e;
    e.kind = Queued::Kind::Key;
    e.key = k;
    e.down = down;
    Enqueue(e);
    return true;
}

bool Input::InjectPointer(PointerPhase phase, Vector2 position, int pointerId) {
    // Besides keeping bad numbers out, the check reserves a NaN x for InjectMouseButton's marker.
    if (pointerId < kMousePointer || !std::isfinite(position.x) || !std::isfinite(position.y)) return false;
    Queued e;
    e.kind = Queued::Kind::Pointer;
    e.phase = phase;
    e.pointerId = pointerId;
    e.vec = position;
    Enqueue(e);
    return true;
}

// The left button goes through the pointer path so that it shows up in framePointers like any
// other press; the other buttons are plain keys.
void Input::InjectMouseButton(int button, bool down) {
    if (button == 0) {
        // The left button is the mouse pointer: it presses where the mouse is when it applies.
        Queued e;
        e.kind = Queued::Kind::Pointer;
        e.phase = down ? PointerPhase::Down : PointerPhase::Up;
        e.pointerId = kMousePointer;
        e.vec = {std::numeric_limits<float>::quiet_NaN(), 0};
        Enqueue(e);
        return;
    }
    const int k = input::MouseButtonKey(button);
    if (k < 0) return;
    Queued e;
    e.kind = Queued::Kind::Key;
    e.key = k;
    e.down = down;
    Enqueue(e);
}

void Input::InjectScroll(Vector2 delta) {
    if (!std::isfinite(delta.x) || !std::isfinite(delta.y)) return;
    Queued e;
    e.kind = Queued::Kind::Scroll;
    e.vec = delta;
    Enqueue(e);
}

void Input::InjectGamepadAxis(int axis, float value) {
    if (axis < 0 || axis >= kGamepadAxes || !std::isfinite(value)) return;
    Queued e;
    e.kind = Queued::Kind::GamepadAxis;
    e.axis = axis;
    // Clamped before queueing, so the recording holds the same value that the game sees.
    e.value = Mathf::Clamp(value, -1.0f, 1.0f);
    Enqueue(e);
}

void Input::InjectFocusLost() {
    Queued e;
    e.kind = Queued::Kind::FocusLost;
    Enqueue(e);
}

// ---- recording ------------------------------------------------------------------------------

void Input::StartRecording() {
    State& s = S();
    s.recorded.clear();
    s.recordedAxes.clear();
    // SIZE_MAX matches no line, so the first frame starts a line of its own.
    s.frameLine = SIZE_MAX;
    s.recording = true;
}

void Input::RecordFrame(double seconds) {
    State& s = S();
    if (!s.recording) return;
    // Frames of one length in a row (a script's or a headless run's) make one line.
    if (!s.recorded.empty() && s.frameLine == s.recorded.size() - 1 &&
        std::bit_cast<std::uint64_t>(s.frameSeconds) == std::bit_cast<std::uint64_t>(seconds)) {
        // Rewrites the last line in place: three frames of 0.5 seconds go from "frame 0x1p-1" to
        // "frames 2 0x1p-1" to "frames 3 0x1p-1". Any line recorded in between ends the run,
        // because frameLine is then no longer the last index, and so events stay between the right
        // frames.
        s.recorded.back() = "frames " + std::to_string(++s.frameRun) + " " + Exact(seconds);
        return;
    }
    s.recorded.push_back("frame " + Exact(seconds));
    s.frameLine = s.recorded.size() - 1;
    s.frameSeconds = seconds;
    s.frameRun = 1;
}
void Input::StopRecording() { S().recording = false; }
bool Input::IsRecording() { return S().recording; }
void Input::RecordLine(const std::string& line) {
    if (S().recording) S().recorded.push_back(line);
}
const std::vector<std::string>& Input::RecordedLines() { return S().recorded; }

// A backslash goes before each quote and backslash, so that names containing them can be told from
// the closing quote.
std::string Input::Quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// Takes a line already split into words, with quotes removed, and sends it through the public
// calls, so replayed events pass the same checks and wait for Poll like live ones. Only "axis"
// acts at once. Unknown words give false, which includes the "frame" and "frames" lines: time is
// for the caller to step.
bool Input::ApplyRecordedLine(const std::vector<std::string>& w) {
    if (w.empty()) return false;
    const std::string& v = w[0];
    double a = 0, b = 0;
    auto phase = [](const std::string& p, PointerPhase& out) {
        if (p == "down") out = PointerPhase::Down;
        else if (p == "up") out = PointerPhase::Up;
        else if (p == "move") out = PointerPhase::Move;
        else return false;
        return true;
    };
    PointerPhase ph{};
    if (v == "key" && w.size() == 3) return InjectKey(w[1], w[2] == "down");
    if (v == "axis" && w.size() == 3 && ParseExact(w[2], a)) return SetVirtualAxis(w[1], static_cast<float>(a));
    if (v == "pointer" && w.size() == 5 && phase(w[1], ph) && ParseExact(w[3], a) && ParseExact(w[4], b)) {
        char* end = nullptr;
        const long id = std::strtol(w[2].c_str(), &end, 10);
        return *end == 0 && InjectPointer(ph, {static_cast<float>(a), static_cast<float>(b)}, static_cast<int>(id));
    }
    if (v == "mouse-button" && w.size() == 2 && phase(w[1], ph) && ph != PointerPhase::Move) {
        InjectMouseButton(0, ph == PointerPhase::Down);
        return true;
    }
    if (v == "scroll" && w.size() == 3 && ParseExact(w[1], a) && ParseExact(w[2], b)) {
        InjectScroll({static_cast<float>(a), static_cast<float>(b)});
        return true;
    }
    if (v == "pad" && w.size() == 3 && ParseExact(w[2], a)) {
        InjectGamepadAxis(std::atoi(w[1].c_str()), static_cast<float>(a));
        return true;
    }
    if (v == "focus-lost" && w.size() == 1) {
        InjectFocusLost();
        return true;
    }
    return false;
}

// ---- the frame ------------------------------------------------------------------------------

void Input::Poll(std::int64_t frame, float dt) {
    State& s = S();
    // Further calls with the same frame number do nothing, so down and up flags last the whole
    // frame; events injected meanwhile wait for the next number.
    if (frame == s.lastFrame) return;
    s.lastFrame = frame;
    // Fingers lifted last frame are gone; the rest stand still until they move.
    std::erase_if(s.touches,
                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    // Last frame's edges and deltas must go before the queue is applied, or they would be reported
    // twice or wipe out the new ones.
    std::fill(s.down.begin(), s.down.end(), 0);
    std::fill(s.up.begin(), s.up.end(), 0);
    s.mouseDelta = s.scroll = {};
    s.framePointers.clear();
    std::vector<Queued> queue;
    queue.swap(s.queue);
    for (Queued& e : queue) {
        // Resolved only now, after the earlier events of the queue: a move to (10, 20) followed by
        // a left press puts the press at (10, 20).
        if (e.kind == Queued::Kind::Pointer && std::isnan(e.vec.x)) e.vec = s.mouse;  // a button at the mouse
        Apply(e);
    }
    // Comes after the events, so a key pressed this frame already moves its axis. A negative dt
    // counts as 0, which leaves the smoothed values where they are.
    UpdateAxes(std::max(0.0f, dt));
}

const std::vector<PointerInput>& Input::framePointerEvents() { return S().framePointers; }

void Input::Reset() { S().Clear(); }

}  // namespace sj
