/*
 * Takes the script language from text to exit code. Malformed text must be refused by ParseScript
 * with its name and line; sound text becomes commands that RunScript plays against an engine,
 * giving 0 when every expectation holds and 1 when one fails. The command line is tested in the
 * same way, first as parsed options and then through RunProgram, where 2 stands for bad usage or
 * an unusable script. Prefs, the log and the stop request are reached without an object and
 * outlive a single script, so tests that touch them must mind the order of their steps.
 */
#include "app/script.h"

#include <gtest/gtest.h>

#include "app/options.h"
#include "app/program.h"
#include "app/stop_signal.h"

#include <csignal>

#include <filesystem>
#include <fstream>
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs.h"

namespace sj {
namespace {

TEST(ScriptParse, MalformedLinesNameTheirLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"wait", "s.script:1: wait takes SECONDS"},
        {"# fine\nwait -1", "s.script:2: wait takes SECONDS"},
        {"wait 1e300", "s.script:1: wait takes SECONDS"},
        {"frames 2.5", "s.script:1: frames takes a whole number"},
        {"jump 3", "s.script:1: unknown command \"jump\""},
        {"key space sideways", "s.script:1: key takes NAME down|up"},
        {"pointer sideways 1 2", "s.script:1: pointer takes down|move|up X Y"},
        {"pointer down 1", "s.script:1: pointer takes down|move|up X Y"},
        {"pointer up 1 inf", "s.script:1: pointer takes down|move|up X Y"},
        {"call /A Privacy", "s.script:1: call takes Component.Operation, not \"Privacy\""},
        {"expect text /A", "s.script:1: \"text\" takes 2 word(s)"},
        {"expect colour /A red", "s.script:1: unknown condition \"colour\""},
        {"until scene Menu", "s.script:1: until takes CONDITION within SECONDS"},
        {"expect text /A \"open", "s.script:1: unclosed quote"},
        {"expect pref-int Cash lots", "s.script:1: pref-int takes a whole number"},
        {"expect interactable /B maybe", "s.script:1: interactable takes true or false"},
        {"axis Horizontal 1e50", "s.script:1: axis takes NAME VALUE"},
        {"slider /S nan", "s.script:1: slider takes PATH VALUE"},
        {"expect pref-float Music 1e39", "s.script:1: pref-float takes a number that fits a float"},
        {"expect text-pref /HUD/Cash", "s.script:1: \"text-pref\" takes 2 word(s)"},
        {"autopilot", "s.script:1: autopilot takes hunt, collect, human or off [touch]"},
        {"autopilot fly", "s.script:1: autopilot takes hunt, collect, human or off [touch]"},
        {"autopilot hunt mouse", "s.script:1: autopilot takes hunt, collect, human or off [touch]"},
        {"touch down 0 0.5", "s.script:1: touch takes down|move|up ID X Y (ID from 0, X and Y from 0 to 1)"},
        {"touch tap 0 0.5 0.5", "s.script:1: touch takes down|move|up ID X Y (ID from 0, X and Y from 0 to 1)"},
        {"touch down -1 0.5 0.5", "s.script:1: touch takes down|move|up ID X Y (ID from 0, X and Y from 0 to 1)"},
        {"touch move 0 1.5 0.5", "s.script:1: touch takes down|move|up ID X Y (ID from 0, X and Y from 0 to 1)"},
        // Numbers that fit nothing are malformed, never an abort when the line runs.
        {"expect pref-float X 1e-40", "s.script:1: pref-float takes a number that fits a float"},
        {"expect pref-int X 99999999999", "s.script:1: pref-int takes a whole number"},
        {"axis Horizontal 1e-300", "s.script:1: axis takes NAME VALUE"},
        {"call /X T.Op 1e300", "s.script:1: call: 1e300 fits no number"},
        {"frames 60000001", "s.script:1: frames takes a whole number"},
        {"wait 1\n\xEF\xBB\xBFwait 1", "s.script:2: unknown command \"\xEF\xBB\xBFwait\""},
    };
    for (const Case& c : cases) {
        Script s;
        std::string error;
        EXPECT_FALSE(ParseScript("s.script", c.text, s, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(ScriptParse, QuotesCommentsAndArguments) {
    Script s;
    std::string error;
    ASSERT_TRUE(ParseScript("s", "  # note\n\nexpect text /A/B \"Tap to \\\"go\\\"\"  # trailing\n"
                                 "call /X T.Op 3\ncall /X T.Op 2.5\ncall /X T.Op \"7\"\ncall /X T.Op true\n",
                            s, error))
        << error;
    // The checks below index into the list, so a wrong size has to end the test here.
    ASSERT_EQ(s.commands.size(), 5u);
    // This parses into the same Script, and commands are added to those already there: back() is
    // the new "frames 2", while commands[0] to commands[4] are still those of the first text.
    ASSERT_TRUE(ParseScript("s", "\xEF\xBB\xBF" "frames 2\n", s, error)) << error;  // as editors save it
    EXPECT_EQ(s.commands.back().frames, 2);
    EXPECT_EQ(s.commands[0].line, 3);
    EXPECT_EQ(s.commands[0].condition.value, "Tap to \"go\"");
    // The way an argument is written decides its type: 3 is an int, 2.5 a float, "7" in quotes a
    // string and true a bool. std::get throws if the variant holds another type, so each of these
    // lines checks the type as well as the value.
    EXPECT_EQ(std::get<int>(s.commands[1].arg), 3);
    EXPECT_EQ(std::get<float>(s.commands[2].arg), 2.5f);
    EXPECT_EQ(std::get<std::string>(s.commands[3].arg), "7");
    EXPECT_EQ(std::get<bool>(s.commands[4].arg), true);
}

// A component for scripts to call. It sits on Lever and switches Door, so the object that receives
// the calls stays active while the other one goes off and on.
class Toggle : public Behaviour {
public:
    Ref<GameObject> target;
    void Flip() { target->SetActive(!target->activeSelf()); }
    void Store(int v) { Prefs::SetInt("Stored", v); }
    // The flip comes one second later. The tests wait 1.5 seconds to see it happen and 0.5 seconds
    // to see it missed.
    void Later() { Invoke("Flip", 1.0f); }
};
// Runs while the program's static objects are set up, before any test. The quoted names are the
// ones a script writes after the dot, as in Toggle.Flip, so renaming one means changing the
// scripts below.
const bool registered = RegisterComponent<Toggle>("Toggle", [](auto& t) {
    t.Op("Flip", &Toggle::Flip);
    t.Op("Store", &Toggle::Store);
    t.Op("Later", &Toggle::Later);
});

// Plays scripts against a small scene with two objects. GoogleTest builds a new fixture for each
// test, so the engine is fresh per test but shared by all the Play calls within one: what a script
// changes is still changed for the next.
class ScriptRun : public ::testing::Test {
protected:
    void SetUp() override {
        Prefs::Close();
        // The build list holds a single scene, "One", at index 0. Its entry is a function that
        // returns the builder, and the builder makes the objects when the scene loads. Door is
        // created first because Lever's Toggle needs a reference to it.
        engine.SetBuildList({{"One", [](std::string&) -> SceneBuilder {
                                  return [](Engine&) {
                                      GameObject& door = GameObject::Create("Door");
                                      GameObject& lever = GameObject::Create("Lever");
                                      lever.AddComponent<Toggle>().target = Ref<GameObject>(&door);
                                      Log::Info("scene one ready");
                                  };
                              }}});
        engine.LoadSceneNow(0);
    }
    // The name "t.script" heads every message the tests compare. stderrText is replaced on each
    // call, so it has to be checked before the next Play.
    int Play(const std::string& text) {
        Script s;
        std::string error;
        EXPECT_TRUE(ParseScript("t.script", text, s, error)) << error;
        testing::internal::CaptureStderr();
        const int code = RunScript(engine, s);
        stderrText = testing::internal::GetCapturedStderr();
        return code;
    }
    Engine engine;
    std::string stderrText;
};

// Door starts active, and Flip turns it off at once. Later then turns it on again after one
// second, inside the 1.5 seconds that "until" allows.
TEST_F(ScriptRun, CallsWaitsAndExpectations) {
    EXPECT_EQ(Play("expect scene One\n"
                   "expect active /Door\n"
                   "call /Lever Toggle.Flip\n"
                   "expect inactive /Door\n"
                   "call /Lever Toggle.Store 41\n"
                   "expect pref-int Stored 41\n"
                   "call /Lever Toggle.Later\n"
                   "until active /Door within 1.5\n"
                   "frames 3\n"),
              0)
        << stderrText;
}

TEST_F(ScriptRun, AFailedExpectationGivesItsLineAndWhatWasSeen) {
    EXPECT_EQ(Play("wait 0.5\nexpect inactive /Door\n"), 1);
    EXPECT_EQ(stderrText, "t.script:2: expected inactive /Door, saw /Door is active\n");
    // The flip is due after 1 second and "until" gives up after 0.5, so the condition is not met
    // in time.
    EXPECT_EQ(Play("call /Lever Toggle.Later\nuntil inactive /Door within 0.5\n"), 1);
    EXPECT_NE(stderrText.find("t.script:2: inactive /Door did not happen within 0.5 s"), std::string::npos);
    EXPECT_EQ(Play("expect active /Nowhere\n"), 1);
    EXPECT_NE(stderrText.find("no object at /Nowhere"), std::string::npos);
    EXPECT_EQ(Play("call /Lever Toggle.Jump\n"), 1);
    EXPECT_NE(stderrText.find("Toggle has no operation Jump"), std::string::npos);
    // An unknown axis passes the parser, since Play expects the text to parse, and is found out
    // only when the command runs. Horizontal, below, is known without any control in this scene.
    EXPECT_EQ(Play("axis Sideways 1\n"), 1);
    EXPECT_EQ(stderrText, "t.script:1: axis: no control or input defines an axis \"Sideways\"\n");
    EXPECT_EQ(Play("axis Horizontal 0.5\n"), 0) << stderrText;
}

TEST_F(ScriptRun, WhatWasSeenIsShortAndShownEscaped) {
    // The value is 5000 letters and a terminal colour sequence of 5 bytes, 5005 in all. With the 7
    // characters of "Long = " and two quotes around it that makes the 5014 in the message, so the
    // size is counted before escaping, with the escape character as one byte.
    Prefs::SetString("Long", std::string(5000, 'x') + "\x1b[31m");
    EXPECT_EQ(Play("expect pref-text Long \"short\"\n"), 1);
    EXPECT_LT(stderrText.size(), 400u);
    EXPECT_NE(stderrText.find("... (5014 bytes)"), std::string::npos) << stderrText;
    Prefs::SetString("Long", "\x1b[31m");
    EXPECT_EQ(Play("expect pref-text Long \"short\"\n"), 1);
    EXPECT_NE(stderrText.find("Long = \"\\u001b[31m\""), std::string::npos) << stderrText;
}

TEST_F(ScriptRun, AStopSignalEndsAHugeFramesCommandAtOnce) {
    // The handler must be in place before the signal is raised, because SIGTERM would otherwise
    // end the test process.
    CatchStopSignals();
    std::raise(SIGTERM);
    EXPECT_EQ(Play("frames 60000000\nexpect scene One\n"), 1);
    EXPECT_EQ(stderrText, "t.script:1: stopped by signal 15\n");
    EXPECT_LT(engine.time().frameCount, 5);
    // The request outlives this engine. Left standing, it would stop the scripts that later tests
    // play.
    ResetStopRequest();
}

// A run that starts in the scene under test logs that scene's start before the script's first
// command: the program's capture, made earlier, still shows it to "log" conditions.
TEST(ScriptLog, ACaptureMadeBeforeTheSceneSeesItsStart) {
    Engine engine;
    // The capture has to exist before the next line is logged, since the first run below looks for
    // that line in it.
    const LogCapture early;
    Log::Info("scene started");
    Script s;
    std::string error;
    ASSERT_TRUE(ParseScript("t.script", "expect log \"scene started\"\n", s, error)) << error;
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunScript(engine, s, early), 0);
    EXPECT_EQ(RunScript(engine, s), 1);  // its own capture starts with the script
    testing::internal::GetCapturedStderr();
}

// A line that repeats is counted; a two-line log entry is written with \n inside its quotes.
TEST(ScriptLog, CountsLinesAndReadsLineBreaks) {
    Engine engine;
    const LogCapture log;
    Log::Info("Retry");
    Log::Info("Retry");
    // This is a single entry with a real line break in it. It also contains the word "Retry", yet
    // the count expected below stays 2, so part of a line does not count as a match.
    Log::Info("Load failed: 204\nRetrying in 2s...");
    struct Case {
        const char* script;
        int code;
    };
    // The count must be exact: two lines do not satisfy a count of 1, and a count of 0 passes for
    // a line that was not logged. In the last two rows the script itself holds \n and then a plain
    // n, so a parser that merely dropped the backslash would fail both.
    const Case cases[] = {
        {"expect log-count \"Retry\" 2\n", 0},
        {"expect log-count \"Retry\" 1\n", 1},
        {"expect log-count \"Never\" 0\n", 0},
        {"expect log \"Load failed: 204\\nRetrying in 2s...\"\n", 0},
        {"expect log \"Load failed: 204nRetrying in 2s...\"\n", 1},
    };
    // One capture spans all the rows, so the text checked afterwards holds the messages of every
    // failing script.
    testing::internal::CaptureStderr();
    for (const Case& c : cases) {
        Script s;
        std::string error;
        ASSERT_TRUE(ParseScript("t.script", c.script, s, error)) << error;
        EXPECT_EQ(RunScript(engine, s, log), c.code) << c.script;
    }
    const std::string seen = testing::internal::GetCapturedStderr();
    EXPECT_NE(seen.find("expected log-count \"Retry\" 1, saw 2 such line(s)"), std::string::npos) << seen;
    Script bad;
    std::string error;
    EXPECT_FALSE(ParseScript("t.script", "expect log-count \"Retry\" two\n", bad, error));
    EXPECT_EQ(error, "t.script:1: log-count takes a whole number");
}

TEST(Options, FlagsAndTheirErrors) {
    std::string error;
    auto o = ParseOptions({"--headless", "--seed", "7", "--frames", "10", "--window", "800x600", "--ads", "flaky"}, error);
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->seed, 7u);
    EXPECT_EQ(o->frames, 10);
    EXPECT_EQ(o->windowWidth, 800);
    // The words after "prefs" are kept in order as the command, apart from the --prefs option that
    // names the store.
    o = ParseOptions({"--prefs", "p.db", "prefs", "set-int", "Cash", "5"}, error);
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->isPrefsCommand);
    EXPECT_EQ(o->prefsCommand, (std::vector<std::string>{"set-int", "Cash", "5"}));
    // Each inner list is a command line of its own that must be refused. The last has the letters
    // png but no dot, so it does not count as a file extension.
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {"--frames", "-3"}, {"--seed", "x"}, {"--window", "800"}, {"--ads", "always"}, {"--bogus"}, {"--scene"},
             {"--screenshot", "shot.jpg"}, {"--screenshot", "png"}})
        EXPECT_FALSE(ParseOptions(bad, error)) << bad[0];
    // A missing value is missing, not the next flag.
    EXPECT_FALSE(ParseOptions({"--screenshot", "--headless"}, error));
    EXPECT_EQ(error, "--screenshot needs a value");
    EXPECT_FALSE(ParseOptions({"--prefs", "--frames", "3"}, error));
    EXPECT_FALSE(ParseOptions({"prefs", "list", "--prefs", "--help"}, error));
    EXPECT_EQ(error, "--prefs needs a value");
    // An empty word is no file name: it never falls back to the player's own store.
    for (const std::vector<std::string>& empty : std::vector<std::vector<std::string>>{
             {"--prefs", ""}, {"prefs", "list", "--prefs", ""}, {"--headless", "--prefs", "", "--frames", "1"}}) {
        EXPECT_FALSE(ParseOptions(empty, error));
        EXPECT_EQ(error, "--prefs needs a value");
    }
    // The extension is matched without regard to case, and the name is kept as typed. Zero frames
    // is a valid count, unlike the -3 above.
    o = ParseOptions({"--screenshot", "Shot.PNG", "--frames", "0"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->screenshot, "Shot.PNG");
}

}  // namespace
}  // namespace sj

namespace sj {
namespace {

// Runs the whole program in this process and returns only its exit code; what it prints is
// captured and dropped. The arguments are taken by value because argv needs writable characters,
// and the pointers stay good since the strings are not touched again until the run is over.
int Program(std::vector<std::string> args) {
    std::vector<char*> argv{const_cast<char*>("swampjaw")};
    for (std::string& a : args) argv.push_back(a.data());
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    const int code = RunProgram(static_cast<int>(argv.size()), argv.data());
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    return code;
}

// The three codes are told apart here: 0 for success, 2 for a command line or script that cannot
// be used, and 1 for a run that started properly and then failed.
TEST(Program, ExitCodesForHelpBadFlagsAndMalformedScripts) {
    const std::string dir = testing::TempDir();
    const std::string bad = dir + "/bad.script", good = dir + "/good.script", failing = dir + "/failing.script";
    std::ofstream(bad) << "frames 1\nfly away\n";
    // With no --scene given the program opens in Privacy, so this script passes after two frames
    // and the next one, which wants GamePlay, fails at its second line.
    std::ofstream(good) << "frames 2\nexpect scene Privacy\n";
    std::ofstream(failing) << "frames 2\nexpect scene GamePlay\n";
    // The runs that play something use this file, which keeps their saved values in the test's
    // directory.
    const std::string prefs = dir + "/program_prefs.db";
    // A failing script writes a bug report under the data directory: here, the test's own.
    setenv("XDG_DATA_HOME", (dir + "/data").c_str(), 1);
    EXPECT_EQ(Program({"--help"}), 0);
    EXPECT_EQ(Program({"--frames"}), 2);
    EXPECT_EQ(Program({"--headless", "--script", bad}), 2);
    EXPECT_EQ(Program({"--headless", "--script", dir + "/missing.script"}), 2);
    EXPECT_EQ(Program({"--headless", "--script", dir}), 2);  // a directory opens, but is no script
    EXPECT_EQ(Program({"--headless", "--prefs", prefs, "--script", good}), 0);
    EXPECT_EQ(Program({"--headless", "--prefs", prefs, "--script", failing}), 1);
    // An unknown scene gives 1 and not 2: the option is well formed, and the name turns out wrong
    // only when the scene is looked for.
    EXPECT_EQ(Program({"--headless", "--prefs", prefs, "--scene", "Nowhere", "--frames", "1"}), 1);
    EXPECT_TRUE(std::filesystem::exists(dir + "/data/swampjaw/bug-reports")) << "the failed expectation's report";
    // The environment belongs to the whole process, so the variable is removed to keep later tests
    // from writing to this directory.
    unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace sj
