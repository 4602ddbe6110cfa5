// `swampjaw prefs ...` against a store file.
#include <filesystem>
#include <sstream>

#include "app/prefs_command.h"
#include "platform/core/log.h"
#include "tests/platform/prefs/prefs_fixture.h"

namespace sj {
namespace {

// Runs the command in-process with argument lists and checks its exit code and both output
// streams. Run builds the streams and packs all three into a Result, while tests that need another
// path call RunPrefsCommand directly. The expected codes are 0 for success, 2 for bad usage or a
// bad number, and 1 for other failures. Many tests then look at the store file or its directory as
// well, since a refused or read-only command must leave them as they were.
struct Result {
    int code;
    std::string out;
    std::string err;
};

class PrefsCommand : public PrefsFixture {
protected:
    // Both streams are new for each call, so a Result holds the output of that one command and can
    // be compared whole.
    Result Run(const std::vector<std::string>& args) {
        std::ostringstream out;
        std::ostringstream err;
        const int code = RunPrefsCommand(args, path_, out, err);
        return {code, out.str(), err.str()};
    }
};

TEST_F(PrefsCommand, SetGetAndListAgreeWithTheStore) {
    struct Step {
        std::vector<std::string> args;
        int code;
        std::string out;
    };
    // No store has been written yet. An empty listing still succeeds, and the notice goes to the
    // error stream so that the output stays empty.
    const Result empty = Run({"list"});
    EXPECT_EQ(empty.code, 0);
    EXPECT_EQ(empty.out, "");
    EXPECT_EQ(empty.err, "prefs: the store at " + path_ + " is empty\n");
    // The steps share one store and depend on their order: list expects every value set above it.
    // Keys come out in byte order, so "sysString" follows the capitals. list escapes the tab and
    // the backslash because tabs separate its columns, while get prints the text raw. The last two
    // steps show that a text may replace an int under the same key.
    const Step steps[] = {
        {{"set-int", "Cash", "500"}, 0, ""},
        {{"set-int", "UnlockedLevels0", "-2147483648"}, 0, ""},
        {{"set-float", "Music", "0.1"}, 0, ""},
        {{"set-float", "Sounds", "-0"}, 0, ""},
        {{"set-float", "Tiny", "1e-45"}, 0, ""},
        {{"set-float", "Far", "-inf"}, 0, ""},
        {{"set-text", "sysString", "two\twords\\"}, 0, ""},
        {{"get", "Cash"}, 0, "500\n"},
        {{"get", "Music"}, 0, "0.1\n"},
        {{"get", "Sounds"}, 0, "-0\n"},
        {{"get", "sysString"}, 0, "two\twords\\\n"},
        {{"list"},
         0,
         "Cash\tint\t500\n"
         "Far\tfloat\t-inf\n"
         "Music\tfloat\t0.1\n"
         "Sounds\tfloat\t-0\n"
         "Tiny\tfloat\t1e-45\n"
         "UnlockedLevels0\tint\t-2147483648\n"
         "sysString\ttext\ttwo\\twords\\\\\n"},
        {{"set-text", "Cash", "rich"}, 0, ""},
        {{"get", "Cash"}, 0, "rich\n"},
    };
    for (const Step& step : steps) {
        // The bare list step has no second argument to show.
        SCOPED_TRACE(step.args[0] + (step.args.size() > 1 ? " " + step.args[1] : ""));
        const Result r = Run(step.args);
        EXPECT_EQ(r.code, step.code) << r.err;
        EXPECT_EQ(r.out, step.out);
        EXPECT_EQ(r.err, "");
    }
    // Reads the same file through the game's own calls, which must see the types and values that
    // the command wrote.
    ASSERT_TRUE(Prefs::Open(path_));
    EXPECT_EQ(Prefs::GetString("Cash"), "rich");
    EXPECT_EQ(Prefs::GetFloat("Music"), 0.1f);
    EXPECT_EQ(Prefs::GetInt("UnlockedLevels0"), -2147483648);
}

TEST_F(PrefsCommand, BadUsageAndBadNumbersExitTwoAndChangeNothing) {
    // Gives the store a known value, so the last check can tell that no rejected command replaced
    // it.
    ASSERT_EQ(Run({"set-int", "Cash", "7"}).code, 0);
    struct Case {
        std::vector<std::string> args;
        std::string errContains;
    };
    // The number cases sit on the edges: 2147483648 is one more than the largest 32-bit int, and
    // 1e39 is beyond the largest float, about 3.4e38. The whole argument must be the number, so a
    // leading space or a trailing letter is refused.
    const Case cases[] = {
        {{}, "missing command"},
        {{"remove", "Cash"}, "unknown command"},
        {{"get"}, "wrong number"},
        {{"list", "extra"}, "wrong number"},
        {{"set-int", "Cash"}, "wrong number"},
        {{"set-int", "Cash", "12x"}, "not a 32-bit integer"},
        {{"set-int", "Cash", ""}, "not a 32-bit integer"},
        {{"set-int", "Cash", "2147483648"}, "not a 32-bit integer"},
        {{"set-int", "Cash", "1.5"}, "not a 32-bit integer"},
        {{"set-int", "Cash", " 5"}, "not a 32-bit integer"},
        {{"set-float", "Cash", "fast"}, "not a 32-bit float"},
        {{"set-float", "Cash", "1e39"}, "not a 32-bit float"},
        {{"set-float", "Cash", "0.5f"}, "not a 32-bit float"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.errContains);
        const Result r = Run(c.args);
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find(c.errContains), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
    EXPECT_EQ(Run({"get", "Cash"}).out, "7\n");
}

TEST_F(PrefsCommand, OtherFailuresExitOne) {
    const Result missing = Run({"get", "Nobody"});
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find("Nobody"), std::string::npos);

    // A plain file stands where the path needs a directory, so the store cannot be created below
    // it, even by root.
    WriteBytes(dir_ + "/file", "x");
    LogCapture log;  // the store's own log line names the reason
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunPrefsCommand({"set-int", "Cash", "1"}, dir_ + "/file/prefs.db", out, err), 1);
    EXPECT_NE(err.str().find("cannot write to the store"), std::string::npos) << err.str();
    EXPECT_EQ(RunPrefsCommand({"list"}, dir_ + "/file/prefs.db", out, err), 1);
}

TEST_F(PrefsCommand, ListAndGetOnlyLook) {
    // Another program's file stays where it is, byte for byte, and says what it is not.
    WriteBytes(path_, "this is somebody's notes, not a store");
    // Only the first element names its type; the list's element type is deduced from it.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"list"}, {"get", "Cash"}}) {
        const Result r = Run(args);
        EXPECT_EQ(r.code, 1) << args[0];
        EXPECT_NE(r.err.find("is not a saved-progress store"), std::string::npos) << r.err;
        EXPECT_EQ(ReadBytes(path_), "this is somebody's notes, not a store");
        EXPECT_EQ(std::filesystem::directory_iterator(dir_)->path(), path_);  // nothing beside it
    }
    // A store in a directory that is not there: nothing is created on the way.
    std::ostringstream out, err;
    const std::string deep = dir_ + "/not/there/prefs.db";
    // The two commands differ on an absent store: get fails because the key is not found, while
    // list succeeds with nothing to show.
    EXPECT_EQ(RunPrefsCommand({"get", "Cash"}, deep, out, err), 1);
    EXPECT_EQ(RunPrefsCommand({"list"}, deep, out, err), 0);
    EXPECT_NE(err.str().find("is empty"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir_ + "/not"));
}

TEST_F(PrefsCommand, WritesWaitForNoGameButLeaveARunningOnesStoreAlone) {
    ASSERT_EQ(Run({"set-int", "Cash", "300"}).code, 0);
    {
        LogCapture log;
        PrefsStore game;  // a running game holds the store
        ASSERT_EQ(game.Open(path_), PrefsOpen::ReadWrite);
        const Result refused = Run({"set-int", "Cash", "999999"});
        EXPECT_EQ(refused.code, 1);
        EXPECT_EQ(refused.err, "prefs: cannot write to the store at \"" + path_ +
                                   "\": another copy of the game is using it; nothing was written\n");
        EXPECT_EQ(Run({"get", "Cash"}).out, "300\n");  // reading is fine
        // The refused command must not disturb the holder, whose own write still arrives. The end
        // of the block destroys the store object and so frees the file for the set-int below.
        game.Set("Cash", 400);
    }
    EXPECT_EQ(Run({"get", "Cash"}).out, "400\n");
    EXPECT_EQ(Run({"set-int", "Cash", "500"}).code, 0);  // the game has quit
    EXPECT_EQ(Run({"get", "Cash"}).out, "500\n");
}

TEST_F(PrefsCommand, ListShowsControlCharactersEscaped) {
    ASSERT_EQ(Run({"set-text", "Name", "\x1b[2Jgone"}).code, 0);
    EXPECT_EQ(Run({"list"}).out, "Name\ttext\t\\u001b[2Jgone\n");
}

}  // namespace
}  // namespace sj
