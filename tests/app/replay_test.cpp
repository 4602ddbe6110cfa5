// Replay files that are not what a recording writes: each is refused by file and line, and
// nothing is played.
#include "app/replay.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/options.h"

namespace sj {
namespace {

// Each row is written over the same file and played through RunReplay. The exit code must be 2,
// and stderr must hold the file's path followed directly by the line number and the reason.
TEST(Replay, AFileThatIsNoReplayIsNamedByItsLine) {
    const std::string file = testing::TempDir() + "/bad.replay";
    const std::string head = "swampjaw replay 1\nscene \"GamePlay\"\n";
    const std::pair<std::string, std::string> table[] = {
        {"", ":0: the file is empty"},
        {"a script\n", ":1: not a replay (its first line is not \"swampjaw replay 1\")"},
        {head + "seed lots\nstart\n", ":3: \"seed lots\" is no part of a replay's start"},
        {head + "window 10 10\nstart\n", ":3: \"window 10 10\" is no part of a replay's start"},
        {head + "store int \"Cash\" 99999999999\nstart\n", ":3: \"store int \"Cash\" 99999999999\" is no part of a replay's start"},
        {head + "scene \"unclosed\n", ":3: unclosed quote"},
        {head, ":2: the replay has no \"start\" line"},
        {head + "start\nfly away\n", ":4: unknown command \"fly\""},
    };
    for (const auto& [text, why] : table) {
        std::ofstream(file, std::ios::trunc) << text;
        Options o;
        o.headless = true;
        o.replay = file;
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        const int code = RunReplay(o, SWAMPJAW_ASSETS_DIR);
        testing::internal::GetCapturedStdout();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, 2) << text;
        EXPECT_NE(said.find(file + why), std::string::npos) << said;
    }
}

}  // namespace
}  // namespace sj
