#include "game/menus/level_selection_mine.h"

#include <string>
#include <vector>

#include "game/menus/menu_loader.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/services/ad_mediation.h"
#include "tests/game/menus/menu_flow_scene.h"
#include "tests/support/game_test.h"

namespace sj::test {
namespace {

using namespace menus;

constexpr int kLevels = 10;
const std::string kPanel = "/Canvas/Menus/Panels/Levels";

std::string L(int i) { return kPanel + "/L" + std::to_string(i); }

// A level button: its number (child 0, written by the panel), its lock (child 1) and its video
// badge (child 2, a button of its own in the corner), both hidden as the scene starts.
ObjectJson LevelButton(int i) {
    const std::vector<ObjectJson> children = {
        ObjectJson("Number").Layer("UI")
            .With(ComponentJson("RectTransform"))
            .With(ComponentJson("Text").Set("text", "?").Set("raycastTarget", false)),
        Plain("Lock", false),
        ObjectJson("Badge").Layer("UI").Active(false)
            .With(ComponentJson("RectTransform").Set("anchoredPosition", {40, 20}).Set("sizeDelta", {36, 18}))
            .With(ComponentJson("Image"))
            .With(ComponentJson("Button").Set("onClick",
                                              Json::array({Call(kPanel, "LevelSelection_mine", "ShowRewardedVideoForLevel")})))};
    return Btn("L" + std::to_string(i), -400 + 200 * (i % 5), 200 - 150 * (i / 5), kPanel, "LevelSelection_mine",
               "OnPress_SelectLevel", i, {}, children);
}

// The flow's main menu (panel 0), the level panel (panel 1) with ten levels, a glow, a coin text,
// Play and Back, and an empty panel after it; the audio player and the ad gateway beside them.
std::string Scene() {
    std::vector<ObjectJson> levels;
    Json refs = Json::array();
    for (int i = 0; i < kLevels; ++i) {
        levels.push_back(LevelButton(i));
        refs.push_back(L(i));
    }
    levels.push_back(Plain("Glow", false, {ComponentJson("Image").Set("raycastTarget", false)}));
    levels.push_back(TextAt("Cash", 300));
    levels.push_back(Btn("Play", 300, -150, kPanel, "LevelSelection_mine", "OnPress_Play"));
    levels.push_back(Btn("Back", -300, -150, kPanel, "LevelSelection_mine", "OnPress_Back"));
    const ComponentJson component = ComponentJson("LevelSelection_mine").Set("CashTxt", kPanel + "/Cash")
                                        .Set("glowObj", kPanel + "/Glow").Set("Playbtn", kPanel + "/Play").Set("Levels", refs);
    return FlowScene({Group("Main", false, {ToLoader("Next", 0, "EnableNextMenu")}), Group("Levels", false, levels, {component}),
                      Group("Animals", false, {})},
                     {}, {Audio(), Ads()});
}

class LevelPanelTest : public GameTest {
protected:
    // The menu scene opened on the level panel, as the play scene's next-level button does.
    void Boot() {
        MenuLoader::_currentIndex = 1;
        LoadScenes({{"MainMenu", Scene()}, {"GamePlay", kPlay}});
        Frames(1);
    }
    void Fresh() {
        Prefs::Close();
        Restart();
    }
    LevelSelection_mine& Panel() { return Get<LevelSelection_mine>(kPanel); }
    bool Open(int i) { return Get<Button>(L(i)).interactable; }
    bool Locked(int i) { return Active(L(i) + "/Lock"); }
    bool Badge(int i) { return Active(L(i) + "/Badge"); }
    // The open levels ("0-3"), checking that every open one shows no lock and every locked one does.
    std::string OpenLevels() {
        int last = -1;
        for (int i = 0; i < kLevels; ++i) {
            EXPECT_NE(Open(i), Locked(i)) << i;
            if (Open(i)) {
                EXPECT_EQ(last, i - 1) << "a gap before " << i;
                last = i;
            }
        }
        return last < 0 ? "none" : "0-" + std::to_string(last);
    }
    std::vector<int> Badges() {
        std::vector<int> out;
        for (int i = 0; i < kLevels; ++i)
            if (Badge(i)) out.push_back(i);
        return out;
    }
    // Back to the main menu and forward again through the fake loading: a new visit of the panel.
    void Revisit() {
        ASSERT_TRUE(Press(kPanel + "/Back"));
        ASSERT_TRUE(Press("/Canvas/Menus/Panels/Main/Next"));
        ASSERT_TRUE(Press("/Canvas/Menus/FakeLoading/Continue"));
        ASSERT_TRUE(Active(kPanel));
    }
};

TEST_F(LevelPanelTest, OpensTheSavedLevelsOfTheSavedModeAndOffersTheNextOne) {
    struct Case {
        int mode, saved0, saved2;
        const char* open;
        std::vector<int> badges;
        const char* warning;  // "" for none
    };
    const Case cases[] = {
        {0, 0, 0, "0-0", {1}, ""},  // first run: nothing saved reads 0
        {0, 3, 0, "0-3", {4}, ""},
        {0, 8, 0, "0-8", {9}, ""},
        {0, 9, 0, "0-9", {}, ""},
        {2, 0, 4, "0-4", {5}, ""},  // the chosen mode's own key
        {0, 40, 0, "0-9", {}, "Saved UnlockedLevels0 40 is outside 0..9: taken as 9"},
        {0, -3, 0, "0-0", {1}, "Saved UnlockedLevels0 -3 is outside 0..9: taken as 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " saved " + std::to_string(c.saved0));
        Fresh();
        Prefs::SetInt("Mode", c.mode);
        if (c.saved0) Prefs::SetInt("UnlockedLevels0", c.saved0);
        if (c.saved2) Prefs::SetInt("UnlockedLevels2", c.saved2);
        LogCapture log;
        Boot();
        EXPECT_EQ(OpenLevels(), c.open);
        EXPECT_EQ(Badges(), c.badges);
        EXPECT_EQ(Panel()._mode, c.mode);
        for (int i = 0; i < kLevels; ++i)
            EXPECT_EQ(Get<Text>(L(i) + "/Number").text, std::to_string(i + 1));
        EXPECT_FALSE(Get<Button>(kPanel + "/Play").interactable);
        EXPECT_EQ(log.Contains("is outside"), *c.warning != 0);
        if (*c.warning) {
            EXPECT_TRUE(log.HasLine(c.warning));
        }
        EXPECT_EQ(LevelSelection_mine::instance.get().get(), &Panel());
    }
}

TEST_F(LevelPanelTest, TappingLevelThreeAndPlaySavesItAndMovesTheFlowOn) {
    Prefs::SetInt("UnlockedLevels0", 4);
    Prefs::SetInt("Cash", 1234);
    Boot();
    Frames(1);
    EXPECT_EQ(Get<Text>(kPanel + "/Cash").text, "1234");
    EXPECT_FALSE(Active(kPanel + "/Glow"));

    ASSERT_TRUE(Press(L(2)));
    EXPECT_EQ(Panel().tappedLevel, 2);
    EXPECT_TRUE(Get<Button>(kPanel + "/Play").interactable);
    ASSERT_TRUE(Active(L(2) + "/Glow"));  // carried under the tapped level
    const auto& glow = Get<RectTransform>(L(2) + "/Glow");
    EXPECT_EQ(glow.transform().parent(), &Object(L(2)).transform());
    EXPECT_EQ(glow.anchorMin, Vector2(0.5f, 0.5f));
    EXPECT_EQ(glow.anchorMax, Vector2(0.5f, 0.5f));
    EXPECT_EQ(glow.anchoredPosition, Vector2(0, 0));
    EXPECT_EQ(ScreenRectOf(glow).center(), ScreenRectOf(Object(L(2))).center());

    EXPECT_EQ(Prefs::GetInt("CurrentLevel", -1), -1);  // only Play saves it
    ASSERT_TRUE(Press(kPanel + "/Play"));
    EXPECT_EQ(Prefs::GetInt("CurrentLevel", -1), 2);
    EXPECT_EQ(Prefs::GetInt("Level", -1), 2);  // the countdown's limit follows the level played
    EXPECT_EQ(MenuLoader::_currentIndex, 2);
    EXPECT_TRUE(Active("/Canvas/Menus/FakeLoading"));
    ASSERT_TRUE(Press("/Canvas/Menus/FakeLoading/Continue"));
    EXPECT_TRUE(Active("/Canvas/Menus/Panels/Animals"));
}

TEST_F(LevelPanelTest, ALockedLevelCannotBeTappedAndEachVisitStartsWithPlayDisabled) {
    Prefs::SetInt("UnlockedLevels0", 1);
    Boot();
    EXPECT_FALSE(Get<Button>(L(2)).IsInteractable());
    ASSERT_TRUE(Press(L(1)));
    ASSERT_TRUE(Press(kPanel + "/Back"));
    EXPECT_EQ(MenuLoader::_currentIndex, 0);
    EXPECT_TRUE(Active("/Canvas/Menus/Panels/Main"));
    ASSERT_TRUE(Press("/Canvas/Menus/Panels/Main/Next"));
    ASSERT_TRUE(Press("/Canvas/Menus/FakeLoading/Continue"));
    EXPECT_FALSE(Get<Button>(kPanel + "/Play").interactable);
}

// The badge's button asks the gateway for a rewarded advert; watched to its end, it opens one level.
TEST_F(LevelPanelTest, TheUnlockVideoOpensExactlyOneLevelAndIsOfferedOncePerMenuScene) {
    Prefs::SetInt("UnlockedLevels0", 2);
    Boot();
    Step(1);  // the adverts load
    ASSERT_EQ(Badges(), std::vector<int>{3});
    ASSERT_TRUE(Press(L(3) + "/Badge"));
    Step(3);
    EXPECT_EQ(Prefs::GetInt("UnlockedLevels0"), 3);
    EXPECT_TRUE(Panel().isAlreadyAvailed);
    EXPECT_EQ(OpenLevels(), "0-3");
    EXPECT_EQ(Badges(), std::vector<int>{});
    ASSERT_TRUE(Press(L(3)));  // the opened level can be played

    Revisit();
    EXPECT_EQ(OpenLevels(), "0-3");
    EXPECT_EQ(Badges(), std::vector<int>{});  // not until the menu scene is loaded again

    LogCapture log;
    Panel().VideoShown_UnlockNextLevel();  // a reward with no offer behind it
    EXPECT_EQ(Prefs::GetInt("UnlockedLevels0"), 3);
    EXPECT_TRUE(log.Contains("refused"));
}

// Switching modes between visits: the panel shows the badge of the mode on show only, and a
// badge press that could open nothing shows no advert.
TEST_F(LevelPanelTest, SwitchingModesLeavesNoStaleBadgeAndAnOfferThatCannotPayShowsNoAdvert) {
    const auto rewardedShown = [] {
        int n = 0;
        for (const ServiceCall& c : AdMediation::Calls()) n += c.name == "ShowRewardedAd";
        return n;
    };
    Prefs::SetInt("UnlockedLevels0", 3);
    Boot();
    Step(1);  // the adverts load
    ASSERT_EQ(Badges(), std::vector<int>{4});
    Prefs::SetInt("Mode", 1);  // as the mode panel's Play saves it
    Revisit();
    EXPECT_EQ(OpenLevels(), "0-0");
    EXPECT_EQ(Badges(), std::vector<int>{1});
    ASSERT_TRUE(Press(L(1) + "/Badge"));
    Step(3);
    EXPECT_EQ(Prefs::GetInt("UnlockedLevels1"), 1);
    EXPECT_EQ(rewardedShown(), 1);

    Prefs::SetInt("Mode", 0);
    Revisit();
    EXPECT_EQ(OpenLevels(), "0-3");
    EXPECT_EQ(Badges(), std::vector<int>{});  // one video unlock per visit of the menu scene
    LogCapture log;
    Panel().ShowRewardedVideoForLevel();  // a badge left on screen would call this
    Step(3);
    EXPECT_EQ(rewardedShown(), 1);
    EXPECT_TRUE(log.HasLine("No level to unlock by video: no advert shown"));
    EXPECT_EQ(Prefs::GetInt("UnlockedLevels0"), 3);
}

TEST_F(LevelPanelTest, ARewardArrivingAfterThePanelIsHiddenStillOpensTheLevel) {
    Prefs::SetInt("UnlockedLevels0", 5);
    Boot();
    Step(1);
    ASSERT_TRUE(Press(L(6) + "/Badge"));
    ASSERT_TRUE(Press(kPanel + "/Back"));  // behind the advert, the player left the panel
    ASSERT_FALSE(Active(kPanel));
    Step(3);
    EXPECT_EQ(Prefs::GetInt("UnlockedLevels0"), 6);
    EXPECT_TRUE(Get<Button>(L(6)).interactable);
    EXPECT_FALSE(Object(L(6) + "/Lock").activeSelf());
    EXPECT_FALSE(Object(L(6) + "/Badge").activeSelf());
    EXPECT_FALSE(Object(L(7) + "/Badge").activeSelf());
}

// The panel's last button is the mode's last level: an unlock never names a level past it.
TEST_F(LevelPanelTest, AnUnlockNeverGoesPastTheLastLevel) {
    struct Case {
        const char* what;
        int shown;    // saved when the panel was shown
        int atReward; // saved when the reward arrives
        int after;
        const char* open;
    };
    const Case cases[] = {
        {"the tenth level opens", 8, 8, 9, "0-9"},
        {"every level open", 9, 9, 9, "0-9"},
        {"opened meanwhile", 8, 9, 9, "0-8"},
        {"an edited store", 8, 40, 40, "0-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Prefs::SetInt("UnlockedLevels0", c.shown);
        Boot();
        Prefs::SetInt("UnlockedLevels0", c.atReward);
        Panel().VideoShown_UnlockNextLevel();
        EXPECT_EQ(Prefs::GetInt("UnlockedLevels0"), c.after);
        EXPECT_EQ(OpenLevels(), c.open);
    }
}

}  // namespace
}  // namespace sj::test
