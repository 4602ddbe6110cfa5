// Child of the kill-before-each-write test: one action of the shipped game per test, played
// through the buttons a player presses, on the store in $SJ_STORE. The writes to the store
// from the action's press until the store is closed are counted; with $SJ_KILL_AT=N the process
// kills itself right before the Nth of them. Prints "writes N" at the end.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "game/level/ui_manager.h"
#include "game/player/damage_giver.h"
#include "platform/core/clock.h"
#include "platform/prefs/prefs.h"
#include "tests/support/disk_faults.h"
#include "tests/support/game_test.h"

namespace sj {
namespace {

using test::DiskFaults;

class Action : public test::GameTest {
protected:
    void SetUp() override {
        DiskFaults::Install();
        const char* store = std::getenv("SJ_STORE");
        ASSERT_NE(store, nullptr);
        Clock::Pin(*DateTime::Parse("2026-12-24T10:00+02:00"));
        ASSERT_TRUE(Prefs::Open(store));
        LoadShippedGame(SWAMPJAW_ASSETS_DIR);
    }

    // Steps frames until done() holds; fails after `seconds` of game time.
    void Until(const std::function<bool()>& done, double seconds, const char* what) {
        for (double t = 0; !done(); t += kFrame) {
            ASSERT_LT(t, seconds) << "no " << what;
            Frames(1);
        }
    }
    void UntilScene(const char* name) {
        Until([&] { return SceneName() == name; }, 8, name);
    }
    void ToMainMenu() {
        UntilScene("MainMenu");
        Until([&] { return Find("/Canvas/PromotionPanel") && Active("/Canvas/PromotionPanel"); }, 3, "promotion");
        ASSERT_TRUE(Press("/Canvas/PromotionPanel/Card/CloseButton"));
        Until([&] { return !Active("/Canvas/PromotionPanel"); }, 3, "promotion closed");
    }
    void ToShop() {
        UntilScene("MainMenu");
        ASSERT_TRUE(Press("/Canvas/Panels/MainMenu/TitleMenuButton"));
        UntilScene("TitleMenu");
        ASSERT_TRUE(Press("/Canvas/ShopButton"));
        UntilScene("PlayerSelection");
        Frames(2);
    }
    void ToLevel() {
        ASSERT_TRUE(engine().LoadSceneNow(engine().BuildIndexOf("GamePlay")));
        Frames(1);
        ASSERT_TRUE(Press("/HUD/MissionPanel/Close"));
        ASSERT_TRUE(Press("/HUD/ControlsTutorial/Close"));
    }

    // From here on is the action. With $SJ_STOP_BEFORE_ACTION the run ends here instead, leaving
    // the store as the action finds it.
    void Arm() {
        if (std::getenv("SJ_STOP_BEFORE_ACTION")) {
            Prefs::Close();
            std::fflush(stdout);
            _exit(0);
        }
        const char* at = std::getenv("SJ_KILL_AT");
        const long killAt = at ? std::atol(at) : 0;
        start_ = DiskFaults::Writes();
        DiskFaults::BeforeWrite([killAt, start = start_] {
            if (killAt > 0 && DiskFaults::Writes() - start == killAt) ::raise(SIGKILL);
        });
    }
    void Done() {
        Prefs::Close();  // the run's end: its last writes too
        std::printf("writes %ld\n", DiskFaults::Writes() - start_);
        DiskFaults::BeforeWrite({});
    }

private:
    long start_ = 0;
};

TEST_F(Action, BuyAnimal) {
    ToMainMenu();
    ASSERT_TRUE(Press("/Canvas/Panels/MainMenu/PlayButton"));
    Until([&] { return Active("/Canvas/Panels/AnimalPanel"); }, 2, "animal panel");
    Frames(1);
    ASSERT_TRUE(Press("/Canvas/Panels/AnimalPanel/NextButton"));
    Arm();
    ASSERT_TRUE(Press("/Canvas/Panels/AnimalPanel/BuyButton"));
    Frames(2);
    Done();
}

TEST_F(Action, DailyReward) {
    ToMainMenu();
    ASSERT_TRUE(Press("/Canvas/Panels/MainMenu/DailyRewardButton"));
    Frames(1);
    Arm();
    ASSERT_TRUE(Press("/DailyRewardPanel(Clone)/Card/CollectButton"));
    Step(1.5);
    Done();
}

TEST_F(Action, ShopAnimal) {
    ToShop();
    ASSERT_TRUE(Press("/Canvas/RightButton"));
    Frames(2);
    Arm();
    ASSERT_TRUE(Press("/Canvas/BuyButton"));
    Frames(2);
    Done();
}

TEST_F(Action, ShopSkin) {
    ToShop();
    ASSERT_TRUE(Press("/Canvas/SkinsButton"));
    ASSERT_TRUE(Press("/Canvas/Skins/Alligator/Skin1"));
    Arm();
    ASSERT_TRUE(Press("/Canvas/Skins/BuySkin"));
    Frames(2);
    Done();
}

// The last target of the level is down: the level manager reports the win.
TEST_F(Action, LevelWin) {
    ToLevel();
    Step(1);
    Arm();
    Get<UiManager>("/UiManager").SuccessPannel();
    Step(7.5);
    Done();
}

TEST_F(Action, CoinRevive) {
    ToLevel();
    Step(1);
    Get<DamageGiver>("/Players/Alligator").TakeDamage(500);
    Until([&] { return Active("/HUD/RevivePanel"); }, 3, "revive offer");
    Arm();
    ASSERT_TRUE(Press("/HUD/RevivePanel/CoinRevive"));
    Frames(2);
    Done();
}

TEST_F(Action, NextModeUnlock) {
    ToShop();
    ASSERT_TRUE(Press("/Canvas/PlayButton"));
    UntilScene("ModeSelecton");
    Frames(1);
    Arm();
    ASSERT_TRUE(Press("/Canvas/ModePanel/HuntMode"));
    Frames(1);
    Done();
}

}  // namespace
}  // namespace sj
