/*
 * Checks what happens when the animal touches something that carries a TreasureEffect. A coin
 * vanishes, moves the HUD's effect to its sparkle point and pays into the saved cash and the HUD's
 * count of collected coins; a boat is merely stopped on its path. The tests move the animal into a
 * trigger volume and read the results from the scene, the prefs and the UiManager.
 */
#include "game/level/treasure_effect.h"

#include <gtest/gtest.h>

#include <string>

#include "game/level/ui_manager.h"
#include "platform/core/log.h"
#include "platform/packages/path_follower.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/text.h"
#include "tests/game/level/trigger_scene.h"

namespace sj::test {
namespace {

// A coin worth 5 at (0, 10) with its sparkle point above it, and the HUD's coin effect and bar.
std::string Coins(bool coinBar = true, bool sparklePoint = true) {
    // Without the bar both references are left out of the UiManager, which is the case where a
    // coin is taken and sparkles but pays nothing.
    const std::string bar = coinBar ? R"(, "Currencybar": "/Canvas/CoinBar", "currency": "/Canvas/CoinBar/Currency")" : "";
    // The sparkle point is the coin's first child, 6 above it. With the coin at (0, 0, 10) that
    // makes (0, 6, 10) in the world.
    return Volume("Coin", "coin", 0, 10, 2, R"(, { "type": "TreasureEffect", "amount": 5 })",
                  sparklePoint ? R"({ "name": "Sparkle", "transform": { "position": [0, 6, 0] } })" : "") +
           R"(, { "name": "CoinFx", "active": false },
        { "name": "Hud", "components": [ { "type": "UiManager", "Coins": "/CoinFx")" + bar + R"( } ] },
        { "name": "Canvas", "layer": "UI", "components": [ { "type": "Canvas" }, { "type": "RectTransform" } ], "children": [
          { "name": "CoinBar", "layer": "UI", "components": [ { "type": "RectTransform" } ], "children": [
            { "name": "Currency", "layer": "UI", "components": [ { "type": "RectTransform" }, { "type": "Text" } ] } ] } ] })";
}

class TreasureEffectTest : public TriggerSceneTest {
protected:
    void Load(const std::string& others) {
        // Saved before the scene loads, so the HUD starts from 100; one coin makes it 105.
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
    EXPECT_EQ(Object("/CoinFx").transform().position(), (Vector3{0, 6, 10}));
    EXPECT_EQ(PrefInt("Cash"), 105);
    EXPECT_EQ(Collected(), 5) << "it counts for the double-coins reward";
    EXPECT_EQ(Get<Text>("/Canvas/CoinBar/Currency").text, "105");
    // The effect is shown for about 2 s: still there after 1.8 s, gone after 2.1 s.
    Step(1.8);
    EXPECT_TRUE(Active("/CoinFx"));
    Step(0.3);
    EXPECT_FALSE(Active("/CoinFx"));
    // Leaves the spot and comes back, since a second touch needs a new entry into the volume.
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
    // The middle row leaves the coin in place, so it can still be picked up later. The last one
    // uses the coin up without payment.
    const Case table[] = {
        {"the animal, coin bar shown", false, true, true, true, 105},
        {"the animal tagged Untagged", true, true, false, false, 100},
        {"no coin bar on the HUD", false, false, true, true, 100},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        Restart();
        Load(Coins(c.coinBar));
        // Changes the tag of the animal itself; the child with the trigger sphere keeps its tag
        // "Body".
        if (c.untagged) Object("/Gator").SetTag("Untagged");
        MoveTo(0, 10);
        EXPECT_EQ(Active("/Coin"), !c.taken);
        EXPECT_EQ(Active("/CoinFx"), c.sparkles);
        EXPECT_EQ(PrefInt("Cash"), c.cash);
        // The collected count follows the cash really paid: 5, 0 and 0.
        EXPECT_EQ(Collected(), c.cash - 100);
    }
}

TEST_F(TreasureEffectTest, ACoinWithoutASparklePointSparklesWhereItIs) {
    // Set up before loading, so the line is caught whether it is written at the start or at the
    // touch.
    LogCapture log;
    Load(Coins(true, false));
    MoveTo(0, 10);
    EXPECT_TRUE(log.Contains("has no child to sparkle at"));
    EXPECT_EQ(Object("/CoinFx").transform().position(), (Vector3{0, 0, 10}));
    EXPECT_EQ(PrefInt("Cash"), 105);
}

// The volume is tagged "Boats" instead of "coin" and follows a path along x at speed 1. Its amount
// of 7 is there to show that a boat pays nothing.
TEST_F(TreasureEffectTest, ABoatStopsWhenTheAnimalTouchesIt) {
    Load(R"(, { "name": "Route", "components": [ { "type": "WaypointPath" } ], "children": [
            { "name": "A", "transform": { "position": [0, 0, 10] } }, { "name": "B", "transform": { "position": [40, 0, 10] } } ] })" +
         Volume("Boat", "Boats", 0, 10, 4, R"(, { "type": "PathFollower", "path": "/Route", "speed": 1 },
                { "type": "TreasureEffect", "amount": 7 })") +
         R"(, { "name": "Hud", "components": [ { "type": "UiManager" } ] })");
    PathFollower& boat = Get<PathFollower>("/Boat");
    Step(0.5);
    ASSERT_FALSE(boat.isStopped());
    // The boat has moved on by now, so the animal is put at its present x rather than at the start
    // of the route.
    MoveTo(Object("/Boat").transform().position().x, 10);
    EXPECT_TRUE(boat.isStopped());
    const Vector3 at = Object("/Boat").transform().position();
    Step(1);
    // Compared exactly with the place where it stopped, so that slow drifting would be noticed
    // too.
    EXPECT_EQ(Object("/Boat").transform().position(), at);
    EXPECT_TRUE(Active("/Boat")) << "a boat is no coin";
    EXPECT_EQ(PrefInt("Cash"), 100);
}

}  // namespace
}  // namespace sj::test
