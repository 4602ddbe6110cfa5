#pragma once
// Scripted play: one command a line, '#' starts a comment.
//   wait SECONDS | frames N | press PATH | hold PATH | release PATH | axis NAME VALUE
//   key NAME down|up | touch down|move|up ID X Y | pointer down|move|up X Y (the mouse, in pixels)
//   | slider PATH VALUE | call PATH Component.Operation [ARG]
//   until CONDITION within SECONDS | expect CONDITION | autopilot hunt|collect|human|off [touch]
// CONDITION: scene NAME | active PATH | inactive PATH | shown PATH | hidden PATH | text PATH "TEXT"
//   | interactable PATH true|false | pref-int KEY N | pref-float KEY X | pref-text KEY "T" | log "LINE"
//   | text-pref PATH KEY (the text at PATH reads the saved integer KEY)
//   | log-count "LINE" N (exactly N log lines read LINE) | log-count-at-most "LINE" N
//   | clip PATH "NAME" (the animation of PATH or its children shows that clip, not blending)
// In "quoted text", \" and \\ stand for themselves and \n for a line break.
// autopilot ... touch: the autopilot plays with two thumbs on the touch screen (finger events)
// instead of the controls' axes and presses.
// touch: finger ID (from 0) of the touch screen goes down, moves or lifts at X, Y (fractions of
// the screen from its top left, as the screen reports fingers); like a key, it takes effect in
// the next frame.
// shown/hidden: whether the object's picture or text is on the screen (active, drawn, not clear).
// Frames are 1/60 s of game time each; a run stops early on SIGINT or SIGTERM (exit 1). Exit
// code: 0 every expectation held, 1 one failed (its line and what was seen are printed), 2 the
// script is malformed.
#include <string>
#include <variant>
#include <vector>

#include "platform/core/registry.h"

namespace sj {

class Engine;
class LogCapture;

struct ScriptCondition {
    std::string kind;  // scene, active, inactive, shown, hidden, text, interactable, clip, pref-int, pref-float, pref-text, text-pref, log, log-count(-at-most)
    std::string subject;
    std::string value;
    double number = 0;  // pref-int, pref-float, log-count(-at-most): the value, read once
};

struct ScriptCommand {
    int line = 0;
    std::string verb;
    std::vector<std::string> words;  // the command's arguments, quotes removed
    ScriptCondition condition;       // until, expect
    double seconds = 0;              // wait, until ... within
    float value = 0;                 // axis, slider
    int frames = 0;                  // frames
    int finger = 0;                  // touch: the finger's id
    float x = 0, y = 0;              // touch: where, fractions of the screen from its top left
    Arg arg;                         // call
};

struct Script {
    std::string file;
    std::vector<ScriptCommand> commands;
};

// Splits a line into words as a script does: "quoted text" is one word (\" and \\ inside), '#'
// ends the line. False (with the reason) for an unclosed quote.
bool SplitScriptWords(const std::string& line, std::vector<std::string>& words, std::string& error);

// Reads a script; on a malformed line returns false with "FILE:LINE: what" in `error`.
bool ParseScript(const std::string& file, const std::string& text, Script& out, std::string& error);

// Plays it on a running engine. Prints a failure to stderr. Returns the exit code. `log` holds
// what "log" conditions look through: one made before the first scene loaded also sees that
// scene's start (a run that starts in the play scene, say). `failure` gets the line printed.
int RunScript(Engine& engine, const Script& script, const LogCapture& log, std::string* failure = nullptr);
int RunScript(Engine& engine, const Script& script);

}  // namespace sj
