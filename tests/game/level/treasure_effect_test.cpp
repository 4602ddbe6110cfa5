/*
 * Drives the animal into coins and a boat and checks what the touch does to the object, the
 * sparkle effect and the player's cash. Coins builds the pickup world, Load sets the cash to 100
 * and loads it, and MoveTo puts the animal on the object and runs the frames in which the contact
 * is noticed. Payment goes through the HUD's UiManager, so the tests compare three things that
 * should agree: the saved cash, the collected count and the bar's text.
 */
#include "game/level/treasure_effect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/level/ui_manager.h"
#include "platform/core/log.h"
#include "platform/packages/path_follower.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/text.h"
#include "tests/game/level/trigger_scene.h"

namespace sj::test {
namespace {

// A coin worth 5 at (0, 10) with its sparkle point above it, and the HUD's coin effect and bar.
std::vector<ObjectJson> Coins(bool coinBar = true, bool sparklePoint = true) {
    ComponentJson hud("UiManager");
    hud.Set("Coins", "/CoinFx");
    // Only the HUD's references depend on the flag; the bar objects are in the scene either way. A
    // HUD without them stands for one that has no bar to pay into.
    if (coinBar) hud.Set("Currencybar", "/Canvas/CoinBar").Set("currency", "/Canvas/CoinBar/Currency");
    std::vector<ObjectJson> sparkle;
    if (sparklePoint) sparkle.push_back(ObjectJson("Sparkle").At(0, 6, 0));
    return {Volume("Coin", "coin", 0, 10, 2, {ComponentJson("TreasureEffect").Set("amount", 5)}, sparkle),
            ObjectJson("CoinFx").Active(false),
            ObjectJson("Hud").With(hud),
            ObjectJson("Canvas").Layer("UI").With(ComponentJson("Canvas")).With(ComponentJson("RectTransform"))
                .Child(ObjectJson("CoinBar").Layer("UI").With(ComponentJson("RectTransform"))
                           .Child(ObjectJson("Currency").Layer("UI").With(ComponentJson("RectTransform"))
                                      .With(ComponentJson("Text"))))};
}

class TreasureEffectTest : public TriggerSceneTest {
protected:
    void Load(const std::vector<ObjectJson>& others) {
        Prefs::SetInt("Cash", 100);
        LoadScene(TriggerScene(others));
        Frames(2);
    }
    int Collected() { return Get<UiManager>("/Hud").CollectedCoins(); }
};

TEST_F(TreasureEffectTest, ACoinSparklesPaysAndIsGone) {
    Load(Coins());
    MoveTo(0, 10);
    EXPECT_FALSE(Active("/Coin"));
    EXPECT_TRUE(Active("/CoinFx"));
    // The sparkle point is a child 6 above the coin at (0, 0, 10), so the effect has to be moved
    // to the world position (0, 6, 10).
    EXPECT_EQ(Object("/CoinFx").transform().position(), (Vector3{0, 6, 10}));
    EXPECT_EQ(PrefInt("Cash"), 105);
    EXPECT_EQ(Collected(), 5) << "it counts for the double-coins reward";
    EXPECT_EQ(Get<Text>("/Canvas/CoinBar/Currency").text, "105");
    // The two steps close in on the effect's life of about 2 s: still shown after 1.8, gone after
    // 2.1.
    Step(1.8);
    EXPECT_TRUE(Active("/CoinFx"));
    Step(0.3);
    EXPECT_FALSE(Active("/CoinFx"));
    // Leaving and coming back would make a new contact if the coin were still there to be touched.
    MoveTo(0, 0);
    MoveTo(0, 10);
    EXPECT_EQ(PrefInt("Cash"), 105) << "a coin is taken once";
}

TEST_F(TreasureEffectTest, WhatItPaysDependsOnTheToucherAndTheCoinBar) {
    struct Case {
        const char* name;
        bool untagged;  // the animal during invisibility or the power attack
        bool coinBar;
        bool taken, sparkles;
        int cash;
    };
    // Taking a coin and being paid for it are separate: without a coin bar the coin still vanishes
    // and sparkles, but cash stays at 100 and nothing is collected. An animal tagged Untagged
    // leaves the coin where it is.
    const Case table[] = {
        {"the animal, coin bar shown", false, true, true, true, 105},
        {"the animal tagged Untagged", true, true, false, false, 100},
        {"no coin bar on the HUD", false, false, true, true, 100},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        Restart();
        Load(Coins(c.coinBar));
        if (c.untagged) Object("/Gator").SetTag("Untagged");
        MoveTo(0, 10);
        EXPECT_EQ(Active("/Coin"), !c.taken);
        EXPECT_EQ(Active("/CoinFx"), c.sparkles);
        EXPECT_EQ(PrefInt("Cash"), c.cash);
        EXPECT_EQ(Collected(), c.cash - 100);
    }
}

TEST_F(TreasureEffectTest, ACoinWithoutASparklePointSparklesWhereItIs) {
    // Capturing starts before the load, so the message is seen whether it is logged at load or at
    // the touch.
    LogCapture log;
    Load(Coins(true, false));
    MoveTo(0, 10);
    EXPECT_TRUE(log.Contains("has no child to sparkle at"));
    EXPECT_EQ(Object("/CoinFx").transform().position(), (Vector3{0, 0, 10}));
    EXPECT_EQ(PrefInt("Cash"), 105);
}

TEST_F(TreasureEffectTest, ABoatStopsWhenTheAnimalTouchesIt) {
    Load({ObjectJson("Route").With(ComponentJson("WaypointPath"))
              .Child(ObjectJson("A").At(0, 0, 10))
              .Child(ObjectJson("B").At(40, 0, 10)),
          Volume("Boat", "Boats", 0, 10, 4,
                 {ComponentJson("PathFollower").Set("path", "/Route").Set("speed", 1),
                  ComponentJson("TreasureEffect").Set("amount", 7)}),
          ObjectJson("Hud").With(ComponentJson("UiManager"))});
    PathFollower& boat = Get<PathFollower>("/Boat");
    Step(0.5);
    ASSERT_FALSE(boat.isStopped());
    // The boat has sailed along x since the load, so the animal goes to where it is now. The box
    // is 4 wide, which leaves room for the boat's drift at speed 1 during the move.
    MoveTo(Object("/Boat").transform().position().x, 10);
    EXPECT_TRUE(boat.isStopped());
    const Vector3 at = Object("/Boat").transform().position();
    Step(1);
    EXPECT_EQ(Object("/Boat").transform().position(), at);
    EXPECT_TRUE(Active("/Boat")) << "a boat is no coin";
    EXPECT_EQ(PrefInt("Cash"), 100);
}

}  // namespace
}  // namespace sj::test
