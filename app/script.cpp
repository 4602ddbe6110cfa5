/*
 * Parses scripts into commands and runs them against a live engine. ParseScript splits each line
 * into words and checks verb, counts and ranges, so that Runner can use a command's words and
 * numbers without testing them again. Runner takes the commands in order and stops at the first
 * that fails; wait, frames and until move the engine on, one sixtieth of a second at a time, with
 * the autopilot driving before each frame. Conditions are looked up in the run, the store or the
 * object tree. A replay uses the same splitter, parser and runner, one command at a time.
 */
#include "app/script.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "app/autopilot.h"
#include "app/script_ui.h"
#include "app/stop_signal.h"
#include "app/world_setup.h"
#include "platform/core/clock.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/graphic.h"

namespace sj {
namespace {

// The fixed step of scripted play: "wait 2" is 120 frames, however long they really take.
constexpr double kFrame = 1.0 / 60.0;
constexpr double kMaxSeconds = 1e6;  // a wait longer than that is a typo, not a test
// 1e6 s times 60 gives 60,000,000, which fits an int, so turning checked seconds into frames
// cannot overflow.
constexpr int kMaxFrames = 60'000'000;  // the same bound, counted in frames
constexpr std::size_t kMaxSeen = 300;  // what a failure shows of what it saw

}  // namespace

// Words are added to the list, which is not cleared; after a failure it holds those read before
// the open quote. Quotes and # count at the start of a word alone: a"b and a#b are one word each.
bool SplitScriptWords(const std::string& line, std::vector<std::string>& words, std::string& error) {
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        if (line[i] == '#') break;
        std::string w;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i++];
                // An escaped quote does not close the word. A backslash that ends the line has
                // nothing to escape and is kept, and the quote then counts as unclosed.
                if (c == '\\' && i < line.size()) {
                    // \n is a line break (a log line of two lines); any other escaped character stands for itself.
                    const char e = line[i++];
                    w += e == 'n' ? '\n' : e;
                } else if (c == '"') {
                    closed = true;
                    break;
                } else {
                    w += c;
                }
            }
            if (!closed) {
                error = "unclosed quote";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') w += line[i++];
        }
        // A quoted "" comes through as an empty word, which is how a script can expect an empty
        // text.
        words.push_back(w);
    }
    return true;
}

namespace {

// from_chars takes "inf" and "nan", so isfinite turns them down; it is reached only after a full
// parse, when out is known to be set. The decimal point is a dot in any locale.
bool ParseDouble(const std::string& s, double& out) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
}

// "24h", "90m", "30s", "7d" or a plain number of seconds; negative moves the clock back.
bool ParseDuration(std::string s, double& seconds) {
    double unit = 1;
    if (!s.empty()) {
        switch (s.back()) {
            case 's': unit = 1; s.pop_back(); break;
            case 'm': unit = 60; s.pop_back(); break;
            case 'h': unit = 3600; s.pop_back(); break;
            case 'd': unit = 86400; s.pop_back(); break;
            default: break;
        }
    }
    // The bound is on the number before its unit: "7d" passes as 7 and becomes 604800 s. A bare
    // unit such as "h" leaves an empty number and fails.
    if (!ParseDouble(s, seconds) || std::fabs(seconds) > 1e6) return false;
    seconds *= unit;
    return true;
}

// A float of its own: zero or a normal float (not so large it turns infinite, nor so small it
// loses its digits).
bool ParseFloat(const std::string& s, float& out) {
    double d = 0;
    if (!ParseDouble(s, d)) return false;
    const double a = std::fabs(d);
    // 1e-40 and 1e39 are both finite doubles but are refused here; zero passes, being exact.
    if (a != 0 && (a < FLT_MIN || a > FLT_MAX)) return false;
    out = static_cast<float>(d);
    return true;
}

// "3.0" is no int, as the parse stops at the dot, and 3000000000 is out of range.
bool ParseInt(const std::string& s, int& out) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// An argument for `call`: true/false, a whole number, a decimal number, or text. A number that
// fits neither an int nor a float is no argument at all.
bool ParseArg(const std::string& word, bool quoted, Arg& arg) {
    // The order decides the type: 3 is an int, 3.0 a float, and 3000000000 overflows an int and so
    // becomes a float. 1e39 fits neither and fails, instead of passing silently as text. Quoted
    // words skip all this, so "3" in quotes is text.
    int i = 0;
    float f = 0;
    double d = 0;
    if (quoted) arg = word;
    else if (word == "true") arg = true;
    else if (word == "false") arg = false;
    else if (ParseInt(word, i)) arg = i;
    else if (ParseFloat(word, f)) arg = f;
    else if (ParseDouble(word, d)) return false;
    else arg = word;
    return true;
}

bool ParseCondition(const std::vector<std::string>& w, std::size_t from, std::size_t to, ScriptCondition& c,
                    std::string& error) {
    // The condition is the words from `from` up to but not including `to`; n counts its kind as
    // well.
    const std::size_t n = to - from;
    if (n == 0) {
        error = "a condition is missing";
        return false;
    }
    c.kind = w[from];
    // count includes the kind, so the message takes one off: need(3) says 2 words.
    auto need = [&](std::size_t count) {
        if (n != count) {
            error = "\"" + c.kind + "\" takes " + std::to_string(count - 1) + " word(s)";
            return false;
        }
        return true;
    };
    if (c.kind == "scene" || c.kind == "active" || c.kind == "inactive" || c.kind == "shown" || c.kind == "hidden" || c.kind == "log") {
        if (!need(2)) return false;
        c.subject = w[from + 1];
    } else if (c.kind == "text" || c.kind == "interactable" || c.kind == "clip" || c.kind == "pref-int" || c.kind == "pref-float" ||
               c.kind == "pref-text" || c.kind == "text-pref" || c.kind == "log-count" || c.kind == "log-count-at-most") {
        if (!need(3)) return false;
        c.subject = w[from + 1];
        c.value = w[from + 2];
        int i = 0;
        float f = 0;
        if (c.kind == "interactable" && c.value != "true" && c.value != "false") {
            error = "interactable takes true or false";
            return false;
        }
        const bool counted = c.kind == "log-count" || c.kind == "log-count-at-most";
        // A bad number is found while parsing, with its line, and not in the middle of a run.
        if ((c.kind == "pref-int" || counted) && !ParseInt(c.value, i)) {
            error = c.kind + " takes a whole number";
            return false;
        }
        if (c.kind == "pref-float" && !ParseFloat(c.value, f)) {
            error = "pref-float takes a number that fits a float";
            return false;
        }
        c.number = c.kind == "pref-int" || counted ? i : f;
    } else {
        error = "unknown condition \"" + c.kind + "\"";
        return false;
    }
    return true;
}

// For messages: nothing inside is escaped, so what goes into a recorded line uses Input::Quoted
// instead.
std::string Quote(const std::string& s) { return "\"" + s + "\""; }

// A long text read off the screen or the store would bury the failure.
std::string Shorten(const std::string& s) {
    if (s.size() <= kMaxSeen) return s;
    // If a 3-byte character covers bytes 299 to 301, byte 300 is a continuation byte, so the cut
    // moves back to 299 and drops the character whole.
    std::size_t cut = kMaxSeen;
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;  // whole UTF-8 characters
    return s.substr(0, cut) + "... (" + std::to_string(s.size()) + " bytes)";
}

// Runs one script. Engine, script and log are held by reference and have to outlive it; the
// autopilot belongs to it, so a goal set by one command lasts through the later ones and ends with
// the script.
class Runner {
public:
    Runner(Engine& engine, const Script& script, const LogCapture& log) : engine_(engine), script_(script), log_(log) {}

    int Run() {
        for (const ScriptCommand& c : script_.commands) {
            std::string failure;
            // wait and frames return true even when Step ended early, so the stop and the scene
            // failure are asked about before the result is believed.
            const bool done = Do(c, failure);
            // A run cut short says why, not what the cut left undone.
            if (StopRequested()) return Fail(c, "stopped by signal " + std::to_string(StopSignal()));
            if (!engine_.sceneLoadFailure().empty()) return Fail(c, engine_.sceneLoadFailure());
            if (!done) return Fail(c, failure);
        }
        return 0;
    }

private:
    int Fail(const ScriptCommand& c, const std::string& failure) {
        // Kept unescaped for the caller; the copy on stderr is escaped.
        failure_ = script_.file + ":" + std::to_string(c.line) + ": " + failure;
        std::fprintf(stderr, "%s\n", EscapeForLog(failure_).c_str());
        return 1;
    }

public:
    const std::string& failure() const { return failure_; }

private:
    std::string failure_;

    void Step(int frames) {
        // KeepRunning is asked before each frame, so fewer frames than asked for may run. The
        // autopilot goes first so that what it does counts for the frame that follows.
        for (int i = 0; i < frames && KeepRunning(engine_); ++i) {
            autopilot_.Drive(engine_);
            engine_.Frame(kFrame);
        }
    }

    // True when the condition holds; otherwise `seen` says what was there instead.
    bool Holds(const ScriptCondition& c, std::string& seen) const {
        // Kinds that need no object are answered first. For the rest a missing object fails the
        // condition, "inactive" and "hidden" included.
        const std::string& k = c.kind;
        if (k == "scene" || k == "log" || k.starts_with("log-count")) return HoldsInRun(c, seen);
        if (k == "pref-int" || k == "pref-float" || k == "pref-text") return HoldsInStore(c, seen);
        const GameObject* o = FindByPath(engine_, c.subject);
        if (!o) {
            seen = "no object at " + c.subject;
            return false;
        }
        if (k == "text" || k == "text-pref") return HoldsForText(*o, c, seen);
        return HoldsForState(*o, c, seen);
    }

    // The scene and the log.
    bool HoldsInRun(const ScriptCondition& c, std::string& seen) const {
        if (c.kind == "scene") {
            seen = "scene " + Quote(engine_.activeScene().name);
            return engine_.activeScene().name == c.subject;
        }
        if (c.kind == "log") {
            seen = "no such log line";
            return log_.HasLine(c.subject);
        }
        // How often a line came: a retry that keeps failing, a reward paid once, adverts paced.
        const auto& lines = log_.Lines();
        // Counts lines equal to the whole subject; a line that merely contains it does not count.
        const auto n = std::count(lines.begin(), lines.end(), c.subject);
        seen = std::to_string(n) + " such line(s)";
        return c.kind == "log-count" ? n == static_cast<long>(c.number) : n <= static_cast<long>(c.number);
    }

    // The saved progress.
    static bool HoldsInStore(const ScriptCondition& c, std::string& seen) {
        if (c.kind == "pref-int") {
            const int v = Prefs::GetInt(c.subject);
            seen = c.subject + " = " + std::to_string(v);
            return v == static_cast<int>(c.number);
        }
        if (c.kind == "pref-float") {
            const float v = Prefs::GetFloat(c.subject);
            seen = c.subject + " = " + std::to_string(v);
            // A relative tolerance with a floor: for a stored 0.5 it is 0.00001, for 1000 it is
            // 0.01. An exact compare would fail on values that arithmetic has rounded.
            return std::fabs(v - static_cast<float>(c.number)) <= 1e-5f * std::max(1.0f, std::fabs(v));
        }
        const std::string v = Prefs::GetString(c.subject);
        seen = c.subject + " = " + Quote(v);
        return v == c.value;
    }

    // What the object's text reads: the given text, or exactly a saved whole number (a
    // balance, a bonus).
    static bool HoldsForText(const GameObject& o, const ScriptCondition& c, std::string& seen) {
        std::string text;
        if (!ReadText(o, text)) {
            seen = c.subject + " has no text";
            return false;
        }
        if (c.kind == "text") {
            seen = "text " + Quote(text);
            return text == c.value;
        }
        // Compared as plain digits: a saved 1200 matches the text "1200" but not "1,200".
        const std::string stored = std::to_string(Prefs::GetInt(c.value));
        seen = "text " + Quote(text) + " and " + c.value + " = " + stored;
        return text == stored;
    }

    // Whether the object is active, on the screen, or open to the player.
    static bool HoldsForState(const GameObject& o, const ScriptCondition& c, std::string& seen) {
        const std::string& k = c.kind;
        if (k == "shown" || k == "hidden") {
            // On the screen: active, and its picture or text drawn (an overlay that fades itself
            // out switches its image off while clear).
            const auto* g = o.GetComponent<Graphic>();
            // Each part guards the next: g is null when the object has no Graphic, and then it
            // counts as hidden, not as an error.
            const bool drawn = o.activeInHierarchy() && g && g->enabled() && g->color.a > 0;
            seen = c.subject + (drawn ? " is shown" : " is not shown");
            return drawn == (k == "shown");
        }
        if (k == "active" || k == "inactive") {
            seen = c.subject + (o.activeInHierarchy() ? " is active" : " is inactive");
            return o.activeInHierarchy() == (k == "active");
        }
        if (k == "interactable") {
            bool on = false;
            if (!ReadInteractable(o, on)) {
                seen = c.subject + " is not a button or slider";
                return false;
            }
            seen = std::string("interactable ") + (on ? "true" : "false");
            return on == (c.value == "true");
        }
        if (k == "clip") {
            std::string shown;
            if (!ReadShownClip(o, shown)) {
                seen = c.subject + " has no animation";
                return false;
            }
            // An empty name from ReadShownClip is told as blending, since no single clip is shown
            // then.
            seen = shown.empty() ? "clips blending" : "clip " + Quote(shown);
            return shown == c.value;
        }
        seen = "unknown condition";
        return false;
    }

    bool Do(const ScriptCommand& c, std::string& failure) {
        const std::string& v = c.verb;
        if (v == "wait") {
            // Rounded to the nearest frame: 0.5 s is 30 frames, 0.01 s is 1, 0.005 s is none.
            Step(static_cast<int>(std::lround(c.seconds / kFrame)));
            return true;
        }
        if (v == "frames") {
            Step(c.frames);
            return true;
        }
        if (v == "expect") {
            std::string seen;
            // Asks once and runs no frame; waiting is what until is for.
            if (Holds(c.condition, seen)) return true;
            failure = "expected " + Describe(c.condition) + ", saw " + Shorten(seen);
            return false;
        }
        if (v == "until") {
            const int limit = static_cast<int>(std::lround(c.seconds / kFrame));
            std::string seen;
            // One check more than there are frames: within 1 means up to 60 frames and 61 checks,
            // the last after the final frame; within 0 checks once and runs none.
            for (int i = 0; i <= limit; ++i) {
                if (Holds(c.condition, seen)) return true;
                if (!KeepRunning(engine_)) break;
                if (i < limit) Step(1);
            }
            failure = Describe(c.condition) + " did not happen within " + c.words.back() + " s; saw " + Shorten(seen);
            return false;
        }
        if (v == "call") return Call(c, failure);
        if (v == "clock") {
            if (!Clock::pinned()) {
                failure = "clock advance needs a pinned clock: start with --clock";
                return false;
            }
            Clock::Advance(c.seconds);
            // Recorded so that a replay moves its clock at the same place among the frames.
            Input::RecordLine("clock advance " + c.words[1]);
            return true;
        }
        if (v == "autopilot") {
            const std::string& g = c.words[0];
            // Set anew by every autopilot command: "autopilot hunt" after "autopilot hunt touch"
            // turns touch off. No frame runs here; the goal takes effect in the next Step.
            autopilot_.SetTouch(c.words.size() == 2);
            autopilot_.SetGoal(g == "hunt"      ? Autopilot::Goal::Hunt
                               : g == "collect" ? Autopilot::Goal::Collect
                               : g == "human"   ? Autopilot::Goal::Human
                                                : Autopilot::Goal::Off);
            return true;
        }
        // The rest act as a player would, through the screen and the input.
        return DoInput(engine_, c, failure);
    }

    bool Call(const ScriptCommand& c, std::string& failure) {
        GameObject* o = FindByPath(engine_, c.words[0]);
        if (!o) {
            failure = "call: no object at " + c.words[0];
            return false;
        }
        const std::string& qualified = c.words[1];
        const auto dot = qualified.find('.');
        // "Shop.Buy" splits at its first dot into Shop and Buy; ParseScript has made sure that
        // both sides are there.
        const std::string typeName = qualified.substr(0, dot), op = qualified.substr(dot + 1);
        const ComponentType* type = Registry::Find(typeName);
        // b ends up null for an unknown type, a missing component and one that is not a Behaviour;
        // all three get the same message.
        auto* b = type ? dynamic_cast<Behaviour*>(o->GetComponent(*type)) : nullptr;
        if (!b) {
            failure = "call: " + c.words[0] + " has no " + typeName;
            return false;
        }
        if (!b->Type().FindOp(op)) {
            failure = "call: " + typeName + " has no operation " + op;
            return false;
        }
        b->CallOperation(op, c.arg);
        // Played again by a replay as it was written (text arguments quoted).
        std::string line = "call " + Input::Quoted(c.words[0]) + " " + qualified;
        if (c.words.size() == 3)
            line += " " + (std::holds_alternative<std::string>(c.arg) ? Input::Quoted(c.words[2]) : c.words[2]);
        // Reached only after the call was made, so a refused call leaves no line for a replay to
        // trip over.
        Input::RecordLine(line);
        return true;
    }

    static std::string Describe(const ScriptCondition& c) {
        std::string s = c.kind + " " + (c.kind.starts_with("log-count") ? Quote(c.subject) : c.subject);
        // An empty value is left out, except for text and pref-text, where expecting nothing is
        // itself a condition and shows as "".
        if (!c.value.empty() || c.kind == "text" || c.kind == "pref-text") {
            const bool quoted = c.kind == "text" || c.kind == "pref-text" || c.kind == "clip";
            s += " " + (quoted ? Quote(c.value) : c.value);
        }
        return s;
    }

    Engine& engine_;
    const Script& script_;
    const LogCapture& log_;
    Autopilot autopilot_;
};

}  // namespace

bool ParseScript(const std::string& file, const std::string& text, Script& out, std::string& error) {
    out.file = file;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    // number is captured by reference, so each message carries the line being read.
    auto fail = [&](const std::string& what) {
        error = file + ":" + std::to_string(number) + ": " + what;
        return false;
    };
    while (std::getline(in, line)) {
        ++number;
        // A UTF-8 byte order mark, as some editors write, is no part of the first command.
        if (number == 1 && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
        // Files with Windows line ends leave a carriage return, which would stick to the last
        // word.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> w;
        std::string why;
        if (!SplitScriptWords(line, w, why)) return fail(why);
        if (w.empty()) continue;
        ScriptCommand c;
        c.line = number;
        c.verb = w[0];
        // words leaves the verb out, while ParseCondition gets w, verb included; that is why
        // conditions start at 1 below.
        c.words.assign(w.begin() + 1, w.end());
        const std::size_t n = c.words.size();
        const std::string& v = c.verb;
        if (v == "wait") {
            // The count is tested first, which is what allows words[0] after it; the other verbs
            // follow the same order.
            if (n != 1 || !ParseDouble(c.words[0], c.seconds) || c.seconds < 0 || c.seconds > kMaxSeconds)
                return fail("wait takes SECONDS");
        } else if (v == "frames") {
            if (n != 1 || !ParseInt(c.words[0], c.frames) || c.frames < 0 || c.frames > kMaxFrames)
                return fail("frames takes a whole number");
        } else if (v == "press" || v == "hold" || v == "release") {
            if (n != 1) return fail(v + " takes PATH");
        } else if (v == "axis") {
            if (n != 2 || !ParseFloat(c.words[1], c.value) || std::fabs(c.value) > 1e6)
                return fail("axis takes NAME VALUE");
        } else if (v == "key") {
            if (n != 2 || (c.words[1] != "down" && c.words[1] != "up")) return fail("key takes NAME down|up");
        } else if (v == "pointer") {
            // "pointer down|move|up X Y": the mouse pointer at a place of the window, in pixels.
            float x = 0, y = 0;
            // x and y serve the check alone; the command keeps its words.
            if (n != 3 || (c.words[0] != "down" && c.words[0] != "move" && c.words[0] != "up") ||
                !ParseFloat(c.words[1], x) || !ParseFloat(c.words[2], y) || std::fabs(x) > 1e5 || std::fabs(y) > 1e5)
                return fail("pointer takes down|move|up X Y");
        } else if (v == "touch") {
            // touch down|move|up ID X Y: a finger, X and Y fractions of the screen from its top left.
            if (n != 4 || (c.words[0] != "down" && c.words[0] != "move" && c.words[0] != "up") ||
                !ParseInt(c.words[1], c.finger) || c.finger < 0 || !ParseFloat(c.words[2], c.x) ||
                !ParseFloat(c.words[3], c.y) || c.x < 0 || c.x > 1 || c.y < 0 || c.y > 1)
                return fail("touch takes down|move|up ID X Y (ID from 0, X and Y from 0 to 1)");
        } else if (v == "slider") {
            if (n != 2 || !ParseFloat(c.words[1], c.value) || std::fabs(c.value) > 1e30)
                return fail("slider takes PATH VALUE");
        } else if (v == "call") {
            if (n < 2 || n > 3) return fail("call takes PATH Component.Operation [ARG]");
            const auto dot = c.words[1].find('.');
            // Rules out "Buy", ".Buy" and "Shop.", so Runner::Call can split without checking.
            if (dot == std::string::npos || dot == 0 || dot + 1 == c.words[1].size())
                return fail("call takes Component.Operation, not \"" + c.words[1] + "\"");
            if (n == 3) {
                // A quoted argument is always text.
                const std::size_t at = line.find(c.words[1]) + c.words[1].size();
                const bool quoted = line.find('"', at) != std::string::npos;
                if (!ParseArg(c.words[2], quoted, c.arg)) return fail("call: " + c.words[2] + " fits no number");
            }
        } else if (v == "clock") {
            // "clock advance 23h": the pinned wall clock moves on (s, m, h or d; no unit: seconds).
            if (n != 2 || c.words[0] != "advance" || !ParseDuration(c.words[1], c.seconds))
                return fail("clock takes advance DURATION (for example 24h, 90m, 30s)");
        } else if (v == "autopilot") {
            if (n < 1 || n > 2 ||
                (c.words[0] != "hunt" && c.words[0] != "collect" && c.words[0] != "human" && c.words[0] != "off") ||
                (n == 2 && c.words[1] != "touch"))
                return fail("autopilot takes hunt, collect, human or off [touch]");
        } else if (v == "expect") {
            if (!ParseCondition(w, 1, w.size(), c.condition, why)) return fail(why);
        } else if (v == "until") {
            // "until scene Menu within 5" has 4 words after the verb, the fewest possible.
            // "within" sits at w.size() - 2, so the condition is w[1] and w[2].
            if (n < 4 || w[w.size() - 2] != "within" || !ParseDouble(w.back(), c.seconds) || c.seconds < 0 ||
                c.seconds > kMaxSeconds)
                return fail("until takes CONDITION within SECONDS");
            if (!ParseCondition(w, 1, w.size() - 2, c.condition, why)) return fail(why);
        } else {
            return fail("unknown command \"" + v + "\"");
        }
        // On a later error the commands added so far stay in out, so it is of use only after true.
        out.commands.push_back(std::move(c));
    }
    return true;
}

int RunScript(Engine& engine, const Script& script, const LogCapture& log, std::string* failure) {
    Runner runner(engine, script, log);
    const int code = runner.Run();
    // Set on success too, to an empty string.
    if (failure) *failure = runner.failure();
    return code;
}

int RunScript(Engine& engine, const Script& script) {
    // A capture made here starts with the script, so lines logged earlier are not there for log
    // conditions.
    const LogCapture log;
    return RunScript(engine, script, log);
}

}  // namespace sj
