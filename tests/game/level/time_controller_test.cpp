/*
 * Checks the level countdown in a running play scene: which limit the saved level gives, what the
 * timer bar reads and when the clock moves. A test writes the "Level" preference before Play
 * builds the scene that uses it, then BeginPlay starts the countdown and Step lets time pass.
 * Tests that go through a table call Restart for each case, so that one run does not carry into
 * the next.
 */
#include "game/level/time_controller.h"

#include "platform/core/time.h"
#include "tests/game/level/play_scene.h"

namespace sj::test {
namespace {

using LevelCountdown = PlaySceneTest;

// The time limits of the test scene by "Level": 125, 9, 10, 600 seconds.
TEST_F(LevelCountdown, ShowsMinutesAndSecondsWithALeadingZero) {
    struct Case {
        int level;
        const char* first;
    };
    // 125 s is 2 x 60 + 5, so 02:05. Minutes get a zero in front even at two digits (600 s reads
    // 010:00), seconds only below ten.
    for (const Case c : {Case{0, "02:05"}, Case{1, "00:09"}, Case{2, "00:10"}, Case{3, "010:00"}}) {
        Restart();
        Prefs::SetInt("Level", c.level);
        Play(1, 1);
        BeginPlay();
        EXPECT_EQ(TextOf("/Canvas/Timerbar/Text"), c.first) << c.level;
    }
}

TEST_F(LevelCountdown, CountsGameTimeOnlyWhileTheBarIsShownAndRestsAtZero) {
    Prefs::SetInt("Level", 2);
    Play(1, 1);
    BeginPlay();
    Step(1.1);
    EXPECT_EQ(TextOf("/Canvas/Timerbar/Text"), "00:08");
    Time::SetTimeScale(0);
    Step(3);
    EXPECT_EQ(TextOf("/Canvas/Timerbar/Text"), "00:08");
    Time::SetTimeScale(1);
    Hud().ClearUi();  // the finish zone or the end of the last stage
    const float frozen = Clock().timeToCompleteLevel;
    Step(3);
    EXPECT_EQ(Clock().timeToCompleteLevel, frozen);

    Hud().ShowUi();
    Step(9.5);
    EXPECT_TRUE(TimeController::isTimeOver.get());
    const float over = Clock().timeToCompleteLevel;
    // The frame that ends the countdown overshoots zero: the field is left negative while the text
    // rests at 00:00.
    EXPECT_LT(over, 0);
    Time::SetTimeScale(1);  // the offer left open: nothing more happens
    Step(2);
    EXPECT_EQ(Clock().timeToCompleteLevel, over);
    EXPECT_EQ(TextOf("/Canvas/Timerbar/Text"), "00:00");
}

TEST_F(LevelCountdown, ASavedLevelWithoutATimeLimitUsesTheNearest) {
    struct Case {
        int level;
        PlaySceneData data;
        const char* line;
        float limit;
    };
    PlaySceneData none;
    none.timeLimits = Json::array();
    for (const Case& c : {Case{40, {}, "Saved Level 40 has no time limit; using the limit of level 3", 600},
                          Case{-2, {}, "Saved Level -2 has no time limit; using the limit of level 0", 125},
                          Case{1, none, "TimeController has no timeToCompleteLevels; the level countdown stays off", 0}}) {
        Restart();
        LogCapture log;
        Prefs::SetInt("Level", c.level);
        Play(1, 1, 0, c.data);
        BeginPlay();
        Step(1);
        EXPECT_TRUE(log.HasLine(c.line)) << c.line;
        // One second has run off a real limit, 600 to 599; without limits the clock stays at 0,
        // which must not count as time run out.
        EXPECT_NEAR(Clock().timeToCompleteLevel, c.limit - (c.limit > 0 ? 1.0f : 0.0f), 0.05f) << c.line;
        EXPECT_FALSE(Active("/Canvas/OutOfTime")) << c.line;
    }
}

}  // namespace
}  // namespace sj::test
