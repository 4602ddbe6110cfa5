/*
 * Drives the mode panel by pressing buttons in a built menu scene, then checks what it shows, what
 * it saves and where it sends the navigator. Scene() places the panel between a main panel and a
 * levels panel, with three modes whose starting looks come from kLooks. Tests that need saved
 * values write them to Prefs first, then call Boot() to load the scene and Enter() to move
 * forward, which is what makes the panel active. The looks in kLooks also serve as expected
 * values, so scene and checks change together.
 */
#include "game/menus/mode_selection_mine.h"

#include <string>

#include "game/menus/menu_loader.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tests/game/ads/unpaced_interstitials.h"
#include "tests/game/menus/menu_flow_scene.h"
#include "tests/support/game_test.h"

namespace sj::test {
namespace {

using namespace menus;

constexpr const char* kPanel = "/Canvas/Menus/Panels/Modes";

// The scene's own look of a mode: mode 0 open; mode 1 shown locked (not tappable, badge and lock
// showing); mode 2 locked and hidden.
struct Look {
    bool active, interactable;
};
// Indexed by mode number. Row 1, {true, false}, gives a visible button that cannot be tapped, with
// its badge and lock on.
constexpr Look kLooks[] = {{true, true}, {true, false}, {false, false}};

// The button passes i to ModeSelect, so i must match the mode's place in the panel's Modes list.
// The x positions come out at -300, -100 and 100, which leaves 80 units between buttons 120 wide.
// Keep Badge as the third child: the panel finds it by position, and Frame is there to show that
// no other child is switched.
ObjectJson Mode(int i) {
    const Look look = kLooks[i];
    return ObjectJson("Mode" + std::to_string(i)).Layer("UI").Active(look.active)
        .With(ComponentJson("RectTransform").Set("anchoredPosition", {-300 + 200 * i, 100}).Set("sizeDelta", {120, 60}))
        .With(ComponentJson("Image"))
        .With(ComponentJson("Button").Set("interactable", look.interactable)
                  .Set("onClick", Json::array({Call(kPanel, "ModeSelection_Mine", "ModeSelect", i)})))
        .Children({Plain("Label", true), Plain("Frame", true), Plain("Badge", !look.interactable)});
}

std::string Scene() {
    const std::string modes = "/Canvas/Menus/Panels/Modes/";
    const ObjectJson panel = Group(
        "Modes", false,
        {Mode(0), Mode(1), Mode(2), Plain("Lock0", false), Plain("Lock1", true), Plain("Lock2", true),
         Plain("Glow", false, {ComponentJson("Image")}), TextAt("Coins"),
         Btn("Play", 300, -100, kPanel, "ModeSelection_Mine", "OnPress_Play"),
         Btn("Back", -300, -100, kPanel, "ModeSelection_Mine", "OnPress_Back")},
        {ComponentJson("ModeSelection_Mine").Set("CoinsTxt", modes + "Coins").Set("glowObj", modes + "Glow")
             .Set("PlayBtn", modes + "Play").Set("Modes", {modes + "Mode0", modes + "Mode1", modes + "Mode2"})
             .Set("Locks", {modes + "Lock0", modes + "Lock1", modes + "Lock2"})});
    const ObjectJson main = Group("Main", false, {ToLoader("Next", 200, "EnableNextMenu")});
    const ObjectJson levels =
        Group("Levels", false, {ToLoader("Next", 200, "EnableNextMenu"), ToLoader("Back", -200, "PreviousMenu")});
    // The order sets the navigator's indices: Main is 0, Modes 1, Levels 2.
    return FlowScene({main, panel, levels}, {}, {Ads()});
}

class ModeSelectionMineTest : public GameTest {
protected:
    void Boot() {
        UnpacedInterstitials();
        LoadScenes({{"MainMenu", Scene()}, {"GamePlay", kPlay}});
        Step(1);  // the adverts load
    }
    // Forward from the panel at `from`, through the fake loading.
    void Forward(const std::string& from) {
        // A failed ASSERT ends only this helper, not the test that called it. Both presses are
        // needed, because the old panel stays up until Continue ends the fake loading.
        ASSERT_TRUE(Press(from + "/Next"));
        ASSERT_TRUE(Press("/Canvas/Menus/FakeLoading/Continue"));
    }
    void Enter() { Forward("/Canvas/Menus/Panels/Main"); }
    static std::string At(const std::string& child) { return std::string(kPanel) + "/" + child; }
    bool Tappable(const std::string& child) { return Get<Button>(At(child)).IsInteractable(); }
};

TEST_F(ModeSelectionMineTest, OnlyASavedOneOpensAModeAnyOtherValueKeepsTheScenesLook) {
    struct Case {
        const char* saved;  // nullptr: no key
        int value;
    };
    // The same value goes to all three modes. The case without a key comes first, before any case
    // has written one.
    for (const Case c : {Case{nullptr, 0}, Case{"2", 2}, Case{"0", 0}, Case{"-1", -1}, Case{"1", 1}}) {
        SCOPED_TRACE(c.saved ? c.saved : "no key");
        Restart();
        if (c.saved)
            for (int m = 0; m < 3; ++m) Prefs::SetInt("UnlockMode" + std::to_string(m), c.value);
        Boot();
        Enter();
        const bool open = c.value == 1;
        for (int m = 0; m < 3; ++m) {
            SCOPED_TRACE(m);
            const std::string mode = "Mode" + std::to_string(m);
            EXPECT_EQ(Active(At(mode)), open || kLooks[m].active);
            EXPECT_EQ(Get<Button>(At(mode)).interactable, open || kLooks[m].interactable);
            // Reads the badge's own flag, because mode 2 is hidden with everything under it while
            // its badge is still switched on. With 2 saved, mode 2 keeps badge and lock; with 1
            // saved, it loses both and appears.
            EXPECT_EQ(Object(At(mode + "/Badge")).activeSelf(), !open && !kLooks[m].interactable);
            EXPECT_EQ(Object(At(mode + "/Frame")).activeSelf(), true);  // only the third child is the badge
            EXPECT_EQ(Object(At("Lock" + std::to_string(m))).activeSelf(), !open && m > 0);
        }
        EXPECT_FALSE(Tappable("Play"));
    }
}

TEST_F(ModeSelectionMineTest, TappingAModeThenPlaySavesItAfterAnInterstitialAndMovesOn) {
    Prefs::SetInt("UnlockMode2", 1);
    Prefs::SetInt("Cash", 740);
    Boot();
    Enter();
    EXPECT_EQ(Get<Text>(At("Coins")).text, "740");
    EXPECT_FALSE(Tappable("Play"));
    // Kept as a reference because the tap moves the highlight under the chosen mode, after which
    // the path used here no longer leads to it.
    GameObject& highlight = Object(At("Glow"));
    ASSERT_TRUE(Press(At("Mode2")));
    EXPECT_TRUE(Tappable("Play"));
    EXPECT_EQ(Get<ModeSelection_Mine>(kPanel).temp, 2);
    ASSERT_TRUE(highlight.activeInHierarchy());
    EXPECT_EQ(highlight.transform().parent(), &Object(At("Mode2")).transform());
    const auto& glow = *highlight.GetComponent<RectTransform>();
    // Both anchors at the parent's middle and a zero offset place the highlight on the centre of
    // the mode.
    EXPECT_EQ(glow.anchorMin, (Vector2{0.5f, 0.5f}));
    EXPECT_EQ(glow.anchorMax, (Vector2{0.5f, 0.5f}));
    EXPECT_EQ(glow.anchoredPosition, (Vector2{0, 0}));

    LogCapture log;
    ASSERT_TRUE(Press(At("Play")));
    EXPECT_EQ(PrefInt("Mode"), 2);
    EXPECT_EQ(MenuLoader::_currentIndex, 2);
    // LineIndex gives -1 for a line that is not there, so the advert is required first. If the
    // loading panel's line were absent, its -1 would then fail the order check too.
    const int advert = LineIndex(log, "Showing");
    ASSERT_GE(advert, 0);
    EXPECT_LT(advert, LineIndex(log, "FakeLoading shown"));
}

// Back from the next panel: the highlight stays on the earlier choice, Play waits for a tap.
TEST_F(ModeSelectionMineTest, ComingBackKeepsTheHighlightButPlayWaitsForANewTap) {
    Boot();
    Enter();
    GameObject& highlight = Object(At("Glow"));
    Press(At("Mode0"));
    Press(At("Play"));
    Press("/Canvas/Menus/FakeLoading/Continue");
    Step(3);  // the advert closes
    ASSERT_TRUE(Press("/Canvas/Menus/Panels/Levels/Back"));
    EXPECT_TRUE(Active(kPanel));
    EXPECT_FALSE(Tappable("Play"));
    EXPECT_TRUE(highlight.activeInHierarchy());
    EXPECT_EQ(highlight.transform().parent(), &Object(At("Mode0")).transform());
    EXPECT_EQ(Get<ModeSelection_Mine>(kPanel).temp, 0);

    // The index has gone from 0 to 1 on entering, to 2 with Play and back to 1, so Back must now
    // give 0.
    const int before = MenuLoader::_currentIndex;
    ASSERT_TRUE(Press(At("Back")));
    EXPECT_EQ(MenuLoader::_currentIndex, before - 1);
    EXPECT_TRUE(Active("/Canvas/Menus/Panels/Main"));
    EXPECT_FALSE(Active(kPanel));
}

TEST_F(ModeSelectionMineTest, AModeTheListDoesNotHoldIsRefusedWithALogLine) {
    Boot();
    Enter();
    LogCapture log;
    // One past the last mode and one before the first. No button carries these numbers, so the
    // method is called directly.
    for (const int index : {3, -1}) Get<ModeSelection_Mine>(kPanel).ModeSelect(index);
    EXPECT_TRUE(log.Contains("no mode 3"));
    EXPECT_TRUE(log.Contains("no mode -1"));
    EXPECT_FALSE(Tappable("Play"));
    EXPECT_FALSE(Active(At("Glow")));
    // A temp of 0 is also what choosing mode 0 leaves, so the closed Play button and the hidden
    // highlight are what prove the refusal.
    EXPECT_EQ(Get<ModeSelection_Mine>(kPanel).temp, 0);
}

}  // namespace
}  // namespace sj::test
