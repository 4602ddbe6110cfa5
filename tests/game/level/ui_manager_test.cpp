/*
 * Plays levels to their outcomes and checks the HUD, the panels and the saved cash and unlocks.
 * Preferences are written first, Play builds the scene from them, BeginPlay ends the mission text
 * and brings up the bars, and then the tests either step through a delay or call the UiManager
 * method a button or advert would reach. Many panels stop time by setting the time scale to 0, so
 * a test that needs a later delay to run must start time again. Where a table is used, Restart
 * gives each case a fresh run.
 */
#include "game/level/ui_manager.h"

#include "game/menus/menu_loader.h"
#include "game/player/alligator_controller.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/time.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "tests/game/level/play_scene.h"

namespace sj::test {
namespace {

using HudAndOutcome = PlaySceneTest;

TEST_F(HudAndOutcome, CreationReadsTheLevelIndexAsksForThirtyFramesAndShowsTheCash) {
    // Both values must be saved before Play, because the HUD reads them as it is created, ahead of
    // BeginPlay.
    Prefs::SetInt("Level", 2);
    Prefs::SetInt("Cash", 345);
    Play(1, 1);
    EXPECT_EQ(Hud().LevelIndex, 2);
    EXPECT_EQ(host().targetFrameRate, 30);
    EXPECT_EQ(TextOf("/Canvas/CoinBar/Currency"), "345");
    EXPECT_FALSE(Active("/Canvas/Timerbar"));
    BeginPlay();
    for (const char* shown : {"/Canvas/CoinBar", "/Canvas/Timerbar", "/Canvas/HealthBar", "/Canvas/EnemyBar",
                              "/Canvas/PauseBtn", "/Canvas/Joystick", "/Canvas/Map", "/Canvas/PowerUps", "/Canvas/IButton"})
        EXPECT_TRUE(Active(shown)) << shown;
}

TEST_F(HudAndOutcome, TheBonusPaysTimeHealthAndTargetsOfTheFirstStage) {
    Prefs::SetInt("Cash", 100);
    Play(1, 0);  // one Kill stage of 4 victims
    BeginPlay();
    Step(5.1);  // the target count and the slider's range are taken after 5 s
    for (int i = 0; i < 4; ++i) Level().EnemyKilled();
    // Each part loses its fraction before the sum: 45.8 gives 45, 212.5 gives 212 and 4 kills give
    // 400, together 657. Adding first would give 658.3 and so 658.
    Clock().timeToCompleteLevel = 45.8f;
    Health().Deducthealth = 0;
    Health().Health = 212.5f;
    // The reward comes 7 s after the last kill, so nothing may be shown or paid at 6.9 s and
    // everything must be there at 7.1 s.
    Step(6.9);
    EXPECT_FALSE(Active("/Canvas/SuccessStore"));
    EXPECT_EQ(PrefInt("Cash"), 100);
    Step(0.2);
    EXPECT_TRUE(Active("/Canvas/SuccessStore"));
    EXPECT_TRUE(Active("/Canvas/SuccessStore/Rewards"));
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(TextOf("/Canvas/SuccessStore/Rewards/Time"), "45");
    EXPECT_EQ(TextOf("/Canvas/SuccessStore/Rewards/Health"), "212");
    EXPECT_EQ(TextOf("/Canvas/SuccessStore/Rewards/Kill"), "4 x 100");
    EXPECT_EQ(TextOf("/Canvas/SuccessStore/Rewards/Total"), "657");
    EXPECT_EQ(PrefInt("Cash"), 757);

    // A second report of the level's end pays nothing more.
    Hud().SuccessPannel();
    // The success panel has stopped time. Unless it is started again, the delay of the second
    // report would never run out and the check below would prove nothing.
    Time::SetTimeScale(1);
    Step(7.5);
    EXPECT_EQ(PrefInt("Cash"), 757);

    Hud().OnPressClose_PromoPnl();
    EXPECT_FALSE(Active("/Canvas/SuccessStore"));
    EXPECT_TRUE(Active("/Canvas/Complete"));
}

TEST_F(HudAndOutcome, WinningOpensTheNextLevelOnlyFromTheHighestOpenOne) {
    struct Case {
        int unlocked, won, after;
    };
    // Winning level 2 with 2 as the highest open one opens 3; replaying level 1 with 3 open
    // changes nothing; 12 is the last value and is not passed. The key ends in the mode's number,
    // so mode 0 must keep its 0.
    for (const Case c : {Case{2, 2, 3}, Case{3, 1, 3}, Case{12, 12, 12}, Case{0, 0, 1}}) {
        Restart();
        Prefs::SetInt("UnlockedLevels1", c.unlocked);
        Play(1, c.won);
        // Calling the delayed half directly skips the 7 s wait of SuccessPannel.
        Hud().SuccessPannelOnDelay();
        EXPECT_EQ(PrefInt("UnlockedLevels1"), c.after) << c.unlocked << " " << c.won;
        EXPECT_EQ(PrefInt("UnlockedLevels0"), 0);
    }
}

TEST_F(HudAndOutcome, CoinReviveNeedsAThousandAndAVideoReviveNothing) {
    struct Case {
        int cash;
        bool video;
        bool revived;
        int cashAfter;
    };
    // The price is exactly 1000: 999 is refused and kept, 1000 is accepted and leaves 0. The video
    // case starts with no cash, which shows that it asks for none.
    for (const Case c : {Case{999, false, false, 999}, Case{1000, false, true, 0}, Case{0, true, true, 0}}) {
        Restart();
        Prefs::SetInt("Cash", c.cash);
        Play(1, 1);
        BeginPlay();
        AlligatorController& animal = *Level().Player->GetComponent<AlligatorController>();
        // The death is set up by hand: flag, disabled controller and empty health are the three
        // things a revive has to undo.
        animal.isDead = true;
        animal.SetEnabled(false);
        Health().Health = 0;
        Hud().ShowReviveWithDelay();
        Step(1.9);
        EXPECT_FALSE(Active("/Canvas/RevivePanel"));
        Step(0.2);
        ASSERT_TRUE(Active("/Canvas/RevivePanel"));
        if (c.video) Hud().VideoShown_RevivePlayer();
        else Press("/Canvas/RevivePanel/Coins");
        EXPECT_FALSE(Active("/Canvas/RevivePanel")) << c.cash;
        EXPECT_EQ(Active("/Canvas/Insufficient"), !c.revived) << c.cash;
        EXPECT_EQ(PrefInt("Cash"), c.cashAfter) << c.cash;
        EXPECT_EQ(Health().Health >= 299, c.revived) << c.cash;
        EXPECT_EQ(animal.enabled(), c.revived) << c.cash;
        EXPECT_EQ(animal.isDead, !c.revived) << c.cash;
        // Refused, the offer's countdown runs on behind the panels and ends in the fail panel.
        Step(5.2);
        EXPECT_EQ(Active("/Canvas/FailStore"), !c.revived) << c.cash;
        // A revive puts the countdown back to 5 and stops it. Had it kept running, the 5.2 s above
        // would have used it up and opened the fail panel.
        if (c.revived) {
            EXPECT_EQ(Hud().Countdown, 5.0f);
        }
    }
}

TEST_F(HudAndOutcome, ReviveCountdownShowsRoundedSecondsThenFails) {
    Play(1, 1);
    BeginPlay();
    Hud().ActivateRevivePanel();
    Frames(1);
    EXPECT_EQ(TextOf("/Canvas/RevivePanel/Seconds"), "5");
    Step(0.46);  // 4.52 left
    EXPECT_EQ(TextOf("/Canvas/RevivePanel/Seconds"), "5");
    Step(0.06);  // 4.46 left
    EXPECT_EQ(TextOf("/Canvas/RevivePanel/Seconds"), "4");
    // About 4.94 s have now passed since the offer opened, so it still stands; the next 0.1 s
    // takes it over the 5 s.
    Step(4.4);
    EXPECT_FALSE(Active("/Canvas/FailStore"));
    Step(0.1);
    EXPECT_TRUE(Active("/Canvas/FailStore"));
    EXPECT_FALSE(Active("/Canvas/RevivePanel"));
    EXPECT_FALSE(Active("/Canvas/Map"));
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(TextOf("/Canvas/RevivePanel/Seconds"), "0");
    // Headless the countdown runs on under a revive advert: a reward that comes after the offer
    // ran out revives nobody, and the fail panel stays.
    Health().Health = 0;
    Hud().VideoShown_RevivePlayer();
    EXPECT_EQ(Health().Health, 0.0f);
    EXPECT_TRUE(Active("/Canvas/FailStore"));
}

TEST_F(HudAndOutcome, HealthBarIsRedUpToAHundred) {
    Play(1, 1);
    BeginPlay();
    // 100 is still red and 100.5 already green, which fixes the limit as inclusive. Going from 40
    // to 300 also shows that the colour turns back.
    for (const float health : {100.0f, 100.5f, 40.0f, 300.0f}) {
        Health().Health = health;
        Frames(1);
        const bool red = health <= 100;
        EXPECT_EQ(Get<Image>("/Canvas/HealthBar/Slider/Fill").color, red ? Color::red() : Color::green()) << health;
        EXPECT_FLOAT_EQ(Get<Slider>("/Canvas/HealthBar/Slider").value(), health) << health;
    }
}

TEST_F(HudAndOutcome, CoinsPickedUpAreAddedAtOnceAndAgainForTheDoubleCoinsVideo) {
    Prefs::SetInt("Cash", 50);
    Play(1, 1);
    Hud().VideoShown_TwoxCoins();
    EXPECT_EQ(PrefInt("Cash"), 50) << "no coins picked up: nothing to double";
    Hud().AddCoins(20);
    Hud().AddCoins(5);
    EXPECT_EQ(PrefInt("Cash"), 75);
    EXPECT_EQ(TextOf("/Canvas/CoinBar/Currency"), "75");
    // Each video pays the 25 collected coins once more, and the count is not cleared: 75, then
    // 100, then 125.
    Hud().VideoShown_TwoxCoins();
    Hud().VideoShown_TwoxCoins();
    EXPECT_EQ(PrefInt("Cash"), 125);
    EXPECT_EQ(TextOf("/Canvas/CoinBar/Currency"), "125");
}

TEST_F(HudAndOutcome, AnEditedCashAtTheEdgeOfTheRangeStaysThere) {
    Prefs::SetInt("Cash", 2147483000);
    Play(1, 1);
    // Only 647 is left below the largest int, so adding 1000 has to stop at 2147483647 instead of
    // wrapping to a negative balance. The bonus after it must stay there too.
    Hud().AddCoins(1000);
    Hud().CalculateBonus();
    EXPECT_EQ(PrefInt("Cash"), 2147483647);
}

TEST_F(HudAndOutcome, OutOfTimeOffersMoreTimeAsOftenAsItRunsOut) {
    Prefs::SetInt("Level", 1);  // a 9 s limit
    Play(1, 1);
    BeginPlay();
    Step(9.1);
    EXPECT_TRUE(Active("/Canvas/OutOfTime"));
    EXPECT_TRUE(TimeController::isTimeOver.get());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(AudioListener::pause());
    EXPECT_FALSE(Active("/Canvas/Map"));

    Hud().VideoShown_GiveMoreTime();
    EXPECT_FALSE(Active("/Canvas/OutOfTime"));
    EXPECT_FALSE(AudioListener::pause());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    Frames(1);
    EXPECT_EQ(TextOf("/Canvas/Timerbar/Text"), "02:00");
    // The two minutes just granted are cut to half a second to reach the second run-out quickly;
    // it must open the offer just as the first did.
    Clock().timeToCompleteLevel = 0.5f;
    Step(0.6);
    EXPECT_TRUE(Active("/Canvas/OutOfTime"));

    // Turning the offer down ends in the fail panel, and time stays stopped.
    Hud().OnTimesUp();
    EXPECT_TRUE(Active("/Canvas/FailStore"));
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(HudAndOutcome, PauseAndMissionInformationStopTheGame) {
    Play(1, 1);
    BeginPlay();
    Step(1);
    const float left = Clock().timeToCompleteLevel;
    Hud().PauseButton();
    EXPECT_TRUE(Active("/Canvas/PausePanel"));
    EXPECT_TRUE(AudioListener::pause());
    Step(3);
    // An exact comparison is right here: with time stopped, the 3 s take nothing off the clock.
    EXPECT_EQ(Clock().timeToCompleteLevel, left);
    Hud().ResumeButton();
    EXPECT_FALSE(Active("/Canvas/PausePanel"));
    EXPECT_TRUE(Active("/Canvas/Map"));
    EXPECT_FALSE(AudioListener::pause());

    Hud().MissionInfoPnl();
    EXPECT_TRUE(Active("/Canvas/InfoPanel"));
    EXPECT_EQ(TextOf("/Canvas/InfoPanel/MissionInfo"), "Mode one level 1");
    EXPECT_EQ(Time::timeScale(), 0.0f);
    Hud().CloseInfoPanel();
    EXPECT_FALSE(Active("/Canvas/InfoPanel"));
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(HudAndOutcome, LeavingTheLevelRestoresTimeAndOpensTheMenuAtItsPanel) {
    struct Case {
        void (UiManager::*button)();
        const char* scene;
        int panel;
    };
    for (const Case c : {Case{&UiManager::HomeButton, "MainMenu", 0}, Case{&UiManager::NextLevelButton, "MainMenu", 3},
                         Case{&UiManager::RestartButton, "GamePlay", -1}}) {
        Restart();
        // The -1 is a marker: RestartButton reloads the level and must leave it alone, while
        // HomeButton writes 0 and NextLevelButton 3 for the menu to open at.
        MenuLoader::_currentIndex = -1;
        Play(1, 1);
        BeginPlay();
        // Pausing first stops time, so the scale of 1 checked right after the button can only come
        // from the button itself, before the new scene is loaded.
        Hud().PauseButton();
        (Hud().*c.button)();
        EXPECT_EQ(Time::timeScale(), 1.0f) << c.scene;
        Step(2);
        EXPECT_EQ(SceneName(), c.scene);
        EXPECT_EQ(MenuLoader::_currentIndex.get(), c.panel) << c.scene;
    }
}

}  // namespace
}  // namespace sj::test
