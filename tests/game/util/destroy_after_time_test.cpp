/*
 * Checks that an object removes itself after a set number of seconds, both with the default and
 * with a value from the scene, and that paused time doesn't count.
 */
#include "game/util/destroy_after_time.h"

#include "platform/core/time.h"
#include "tests/support/game_test.h"

namespace sj::test {
namespace {

class DestroyAfterTimeTest : public GameTest {};

TEST_F(DestroyAfterTimeTest, GoesAfterItsTimeCountedInGameTime) {
    struct Case {
        const char* component;
        double seconds;
    };
    for (const Case c : {Case{R"({ "type": "DestroyAfterTime" })", 2.0},  // no scene value: 2 s
                         Case{R"({ "type": "DestroyAfterTime", "time": 0.5 })", 0.5}}) {
        SCOPED_TRACE(c.component);
        Restart();
        LoadScene(std::string(R"({ "objects": [ { "name": "Carcass", "components": [ )") + c.component + " ] } ] }");
        Frames(1);  // it first runs here
        Step(c.seconds / 2);
        Time::SetTimeScale(0);  // a paused game keeps it
        Step(5);
        Time::SetTimeScale(1);
        // For 2 s this makes 1 + 0.96 = 1.96 s of game time, the paused 5 s left out; the next
        // step reaches 2.02 s and the object is gone.
        Step(c.seconds / 2 - 0.04);
        EXPECT_NE(Find("/Carcass"), nullptr);
        Step(0.06);
        EXPECT_EQ(Find("/Carcass"), nullptr);
    }
}

}  // namespace
}  // namespace sj::test
