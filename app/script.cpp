#include "app/script.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "app/autopilot.h"
#include "app/script_ui.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs.h"

namespace sj {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kMaxSeconds = 1e6;  // a wait longer than that is a typo, not a test

// Splits a line into words; "quoted text" is one word (with \" and \\ inside).
bool SplitWords(const std::string& line, std::vector<std::string>& words, std::string& error) {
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
                if (c == '\\' && i < line.size()) {
                    w += line[i++];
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
        words.push_back(w);
    }
    return true;
}

bool ParseDouble(const std::string& s, double& out) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
}

bool ParseInt(const std::string& s, int& out) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// An argument for `call`: true/false, a whole number, a decimal number, or text.
Arg ParseArg(const std::string& word, bool quoted) {
    if (quoted) return word;
    if (word == "true") return true;
    if (word == "false") return false;
    int i = 0;
    if (ParseInt(word, i)) return i;
    double d = 0;
    if (ParseDouble(word, d)) return static_cast<float>(d);
    return word;
}

bool ParseCondition(const std::vector<std::string>& w, std::size_t from, std::size_t to, ScriptCondition& c,
                    std::string& error) {
    const std::size_t n = to - from;
    if (n == 0) {
        error = "a condition is missing";
        return false;
    }
    c.kind = w[from];
    auto need = [&](std::size_t count) {
        if (n != count) {
            error = "\"" + c.kind + "\" takes " + std::to_string(count - 1) + " word(s)";
            return false;
        }
        return true;
    };
    if (c.kind == "scene" || c.kind == "active" || c.kind == "inactive" || c.kind == "log") {
        if (!need(2)) return false;
        c.subject = w[from + 1];
    } else if (c.kind == "text" || c.kind == "interactable" || c.kind == "pref-int" || c.kind == "pref-float" ||
               c.kind == "pref-text" || c.kind == "text-pref") {
        if (!need(3)) return false;
        c.subject = w[from + 1];
        c.value = w[from + 2];
        int i = 0;
        double d = 0;
        if (c.kind == "interactable" && c.value != "true" && c.value != "false") {
            error = "interactable takes true or false";
            return false;
        }
        if (c.kind == "pref-int" && !ParseInt(c.value, i)) {
            error = "pref-int takes a whole number";
            return false;
        }
        if (c.kind == "pref-float" && (!ParseDouble(c.value, d) || std::fabs(d) > 3.4e38)) {
            error = "pref-float takes a number";
            return false;
        }
    } else {
        error = "unknown condition \"" + c.kind + "\"";
        return false;
    }
    return true;
}

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

class Runner {
public:
    Runner(Engine& engine, const Script& script) : engine_(engine), script_(script) {}

    int Run() {
        for (const ScriptCommand& c : script_.commands) {
            std::string failure;
            if (!Do(c, failure)) {
                std::fprintf(stderr, "%s:%d: %s\n", script_.file.c_str(), c.line, failure.c_str());
                return 1;
            }
        }
        return 0;
    }

private:
    void Step(int frames) {
        for (int i = 0; i < frames && !engine_.quitRequested(); ++i) {
            autopilot_.Drive(engine_);
            engine_.Frame(kFrame);
        }
    }

    // True when the condition holds; otherwise `seen` says what was there instead.
    bool Holds(const ScriptCondition& c, std::string& seen) {
        const std::string& k = c.kind;
        if (k == "scene") {
            seen = "scene " + Quote(engine_.activeScene().name);
            return engine_.activeScene().name == c.subject;
        }
        if (k == "log") {
            seen = "no such log line";
            return log_.HasLine(c.subject);
        }
        if (k == "pref-int") {
            const int v = Prefs::GetInt(c.subject);
            seen = c.subject + " = " + std::to_string(v);
            return v == std::stoi(c.value);
        }
        if (k == "pref-float") {
            const float v = Prefs::GetFloat(c.subject);
            seen = c.subject + " = " + std::to_string(v);
            return std::fabs(v - std::stof(c.value)) <= 1e-5f * std::max(1.0f, std::fabs(v));
        }
        if (k == "pref-text") {
            const std::string v = Prefs::GetString(c.subject);
            seen = c.subject + " = " + Quote(v);
            return v == c.value;
        }
        GameObject* o = FindByPath(engine_, c.subject);
        if (!o) {
            seen = "no object at " + c.subject;
            return false;
        }
        if (k == "text-pref") {
            // The text on the screen shows exactly the saved whole number (a balance, a bonus).
            std::string text;
            if (!ReadText(*o, text)) {
                seen = c.subject + " has no text";
                return false;
            }
            const std::string stored = std::to_string(Prefs::GetInt(c.value));
            seen = "text " + Quote(text) + " and " + c.value + " = " + stored;
            return text == stored;
        }
        if (k == "active" || k == "inactive") {
            seen = c.subject + (o->activeInHierarchy() ? " is active" : " is inactive");
            return o->activeInHierarchy() == (k == "active");
        }
        if (k == "text") {
            std::string text;
            if (!ReadText(*o, text)) {
                seen = c.subject + " has no text";
                return false;
            }
            seen = "text " + Quote(text);
            return text == c.value;
        }
        if (k == "interactable") {
            bool on = false;
            if (!ReadInteractable(*o, on)) {
                seen = c.subject + " is not a button or slider";
                return false;
            }
            seen = std::string("interactable ") + (on ? "true" : "false");
            return on == (c.value == "true");
        }
        seen = "unknown condition";
        return false;
    }

    bool Do(const ScriptCommand& c, std::string& failure) {
        const std::string& v = c.verb;
        if (v == "wait") {
            Step(static_cast<int>(std::lround(c.seconds / kFrame)));
            return true;
        }
        if (v == "frames") {
            Step(std::stoi(c.words[0]));
            return true;
        }
        if (v == "expect") {
            std::string seen;
            if (Holds(c.condition, seen)) return true;
            failure = "expected " + Describe(c.condition) + ", saw " + seen;
            return false;
        }
        if (v == "until") {
            const int limit = static_cast<int>(std::lround(c.seconds / kFrame));
            std::string seen;
            for (int i = 0; i <= limit; ++i) {
                if (Holds(c.condition, seen)) return true;
                if (engine_.quitRequested()) break;
                if (i < limit) Step(1);
            }
            failure = Describe(c.condition) + " did not happen within " + c.words.back() + " s; saw " + seen;
            return false;
        }
        if (v == "call") return Call(c, failure);
        if (v == "autopilot") {
            const std::string& g = c.words[0];
            autopilot_.SetGoal(g == "hunt" ? Autopilot::Goal::Hunt
                               : g == "collect" ? Autopilot::Goal::Collect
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
        const std::string typeName = qualified.substr(0, dot), op = qualified.substr(dot + 1);
        const ComponentType* type = Registry::Find(typeName);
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
        return true;
    }

    static std::string Describe(const ScriptCondition& c) {
        std::string s = c.kind + " " + c.subject;
        if (!c.value.empty() || c.kind == "text" || c.kind == "pref-text") {
            const bool quoted = c.kind == "text" || c.kind == "pref-text";
            s += " " + (quoted ? Quote(c.value) : c.value);
        }
        return s;
    }

    Engine& engine_;
    const Script& script_;
    LogCapture log_;
    Autopilot autopilot_;
};

}  // namespace

bool ParseScript(const std::string& file, const std::string& text, Script& out, std::string& error) {
    out.file = file;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& what) {
        error = file + ":" + std::to_string(number) + ": " + what;
        return false;
    };
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> w;
        std::string why;
        if (!SplitWords(line, w, why)) return fail(why);
        if (w.empty()) continue;
        ScriptCommand c;
        c.line = number;
        c.verb = w[0];
        c.words.assign(w.begin() + 1, w.end());
        const std::size_t n = c.words.size();
        const std::string& v = c.verb;
        int i = 0;
        double d = 0;
        if (v == "wait") {
            if (n != 1 || !ParseDouble(c.words[0], c.seconds) || c.seconds < 0 || c.seconds > kMaxSeconds)
                return fail("wait takes SECONDS");
        } else if (v == "frames") {
            if (n != 1 || !ParseInt(c.words[0], i) || i < 0) return fail("frames takes a whole number");
        } else if (v == "press" || v == "hold" || v == "release") {
            if (n != 1) return fail(v + " takes PATH");
        } else if (v == "axis") {
            if (n != 2 || !ParseDouble(c.words[1], d) || std::fabs(d) > 1e6) return fail("axis takes NAME VALUE");
            c.value = static_cast<float>(d);
        } else if (v == "key") {
            if (n != 2 || (c.words[1] != "down" && c.words[1] != "up")) return fail("key takes NAME down|up");
        } else if (v == "slider") {
            if (n != 2 || !ParseDouble(c.words[1], d) || std::fabs(d) > 1e30) return fail("slider takes PATH VALUE");
            c.value = static_cast<float>(d);
        } else if (v == "call") {
            if (n < 2 || n > 3) return fail("call takes PATH Component.Operation [ARG]");
            const auto dot = c.words[1].find('.');
            if (dot == std::string::npos || dot == 0 || dot + 1 == c.words[1].size())
                return fail("call takes Component.Operation, not \"" + c.words[1] + "\"");
            if (n == 3) {
                // A quoted argument is always text.
                const std::size_t at = line.find(c.words[1]) + c.words[1].size();
                const bool quoted = line.find('"', at) != std::string::npos;
                c.arg = ParseArg(c.words[2], quoted);
            }
        } else if (v == "autopilot") {
            if (n != 1 || (c.words[0] != "hunt" && c.words[0] != "collect" && c.words[0] != "off"))
                return fail("autopilot takes hunt, collect or off");
        } else if (v == "expect") {
            if (!ParseCondition(w, 1, w.size(), c.condition, why)) return fail(why);
        } else if (v == "until") {
            if (n < 4 || w[w.size() - 2] != "within" || !ParseDouble(w.back(), c.seconds) || c.seconds < 0 ||
                c.seconds > kMaxSeconds)
                return fail("until takes CONDITION within SECONDS");
            if (!ParseCondition(w, 1, w.size() - 2, c.condition, why)) return fail(why);
        } else {
            return fail("unknown command \"" + v + "\"");
        }
        out.commands.push_back(std::move(c));
    }
    return true;
}

int RunScript(Engine& engine, const Script& script) { return Runner(engine, script).Run(); }

}  // namespace sj
