/*
 * Starts the analytics component in a one-object scene under each dependency status, and checks
 * how far it gets. The recorded service calls show whether it went on from the dependency check to
 * fetching the instance, and the log shows that a failure is reported exactly once.
 */
#include "game/ads/corvanes.h"

#include "platform/core/log.h"
#include "platform/services/analytics.h"
#include "tests/support/game_test.h"

namespace sj::test {
namespace {

constexpr const char* kScene = R"({ "objects": [ { "name": "Analytics", "components": [ { "type": "Corvanes" } ] } ] })";

class CorvanesTest : public GameTest {};

TEST_F(CorvanesTest, BringsTheServiceUpOrSaysOnceWhyNot) {
    struct Case {
        DependencyStatus status;
        bool up;
        const char* error;  // "" when none
    };
    const Case cases[] = {
        {DependencyStatus::Available, true, ""},
        {DependencyStatus::UnavailableMissing, false, "Could not resolve all Corvane dependencies: UnavailableMissing"},
        {DependencyStatus::UnavailableUpdateRequired, false,
         "Could not resolve all Corvane dependencies: UnavailableUpdateRequired"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(DependencyStatusName(c.status));
        // Each status needs a new run, and it has to be set before the scene loads because the
        // component asks for it as it starts.
        Restart();
        Analytics::SetDependencyStatus(c.status);
        LogCapture log;
        LoadScene(kScene);
        Step(2);
        EXPECT_EQ(Analytics::IsUp(), c.up);
        const std::vector<std::string> expected =
            c.up ? std::vector<std::string>{"CheckAndFixDependenciesAsync", "GetDefaultInstance"}
                 : std::vector<std::string>{"CheckAndFixDependenciesAsync"};
        EXPECT_EQ(Analytics::Calls(), expected);
        int lines = 0;
        for (const std::string& l : log.Lines()) lines += l.starts_with("Could not resolve");
        // An empty error string means that no such line may appear, so the case that succeeds must
        // stay silent.
        EXPECT_EQ(lines, *c.error ? 1 : 0);
        if (*c.error) {
            EXPECT_TRUE(log.HasLine(c.error));
        }
    }
}

}  // namespace
}  // namespace sj::test
