/*
 * Checks that the power-up countdown text starts from the duration of the power-up that is
 * running, and starts over when it is shown again.
 */
#include "game/level/timer_count.h"

#include <string>

#include "tests/game/level/play_scene.h"

namespace sj::test {
namespace {

using PowerUpCountdown = PlaySceneTest;

TEST_F(PowerUpCountdown, ThePowerUpCountdownStartsFromTheRunningPowerUpsDuration) {
    struct Case {
        bool speedUp, boost;
        const char* first;
    };
    // SpeedupTime 10, BoostAttackTime 7, invisibilityTime 5.
    for (const Case c : {Case{true, false, "10"}, Case{false, true, "7"}, Case{false, false, "5"}, Case{true, true, "10"}}) {
        Restart();
        Play(1, 1);
        BeginPlay();
        Level().isSpeedupActive = c.speedUp;
        Level().isboostAttack = c.boost;
        Object("/Canvas/PowerTimer").SetActive(true);
        Frames(1);
        EXPECT_EQ(TextOf("/Canvas/PowerTimer"), c.first) << c.first;
        Step(1.5);
        // Slightly less than 8.5 s are left of 10, which rounds to 8.
        EXPECT_EQ(TextOf("/Canvas/PowerTimer"), std::to_string(std::stoi(c.first) - 2)) << "rounded: " << c.first;
        // Shown again, it starts afresh.
        Object("/Canvas/PowerTimer").SetActive(false);
        Object("/Canvas/PowerTimer").SetActive(true);
        Frames(1);
        EXPECT_EQ(TextOf("/Canvas/PowerTimer"), c.first) << c.first;
    }
}

}  // namespace
}  // namespace sj::test
