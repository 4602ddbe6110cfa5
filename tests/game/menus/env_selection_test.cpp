#include "game/menus/env_selection.h"

#include <string>

#include "game/menus/menu_loader.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/text.h"
#include "tests/game/ads/unpaced_interstitials.h"
#include "tests/game/menus/menu_flow_scene.h"
#include "tests/support/game_test.h"

namespace sj::test {
namespace {

using namespace menus;

constexpr const char* kPanel = "/Canvas/Menus/Panels/Env";
// The position of Env among the groups in Scene(), counted from 0: Main, Before, Env, After.
// Reordering them means changing this too.
constexpr int kEnvIndex = 2;

// The environment panel between two others that say when they are shown.
std::string Scene() {
    const ComponentJson probe("ShownProbe");
    const ObjectJson env = Group("Env", false,
                                 {Btn("Play", 200, 0, kPanel, "EnvSelection", "Play"),
                                  Btn("Back", -200, 0, kPanel, "EnvSelection", "OnPressBackBtn"), TextAt("Cash"),
                                  Group("Beach", true, {}), Group("Swamp", true, {})},
                                 {ComponentJson("EnvSelection")
                                      .Set("cashTxt", "/Canvas/Menus/Panels/Env/Cash")
                                      .Set("Grounds", Json::array({"/Canvas/Menus/Panels/Env/Beach", "/Canvas/Menus/Panels/Env/Swamp"}))
                                      .Set("GroundOfMode", Json::array({0, 1, 0}))});
    return FlowScene({Group("Main", false, {ToLoader("Next", 200, "EnableNextMenu")}),
                      Group("Before", false, {ToLoader("Next", 200, "EnableNextMenu")}, {probe}), env,
                      Group("After", false, {ToLoader("Back", -200, "PreviousMenu")}, {probe})},
                     {}, {Ads()});
}

class EnvSelectionTest : public GameTest {
protected:
    // The menu scene shown at the environment panel, as a return from a level could show it.
    void Boot() {
        UnpacedInterstitials();
        MenuLoader::_currentIndex = kEnvIndex;
        LoadScenes({{"MainMenu", Scene()}, {"GamePlay", kPlay}});
        Step(1);  // the adverts load
    }
    std::string Cash() { return Get<Text>(std::string(kPanel) + "/Cash").text; }
};

TEST_F(EnvSelectionTest, TheBalanceIsWrittenOnceASceneStart) {
    Prefs::SetInt("Cash", 300);
    Time::SetTimeScale(0);
    Boot();
    EXPECT_EQ(Cash(), "300");
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    // The balance changes while the scene is loaded. Leaving the panel and coming back must still
    // show 300, because the text is written at Start and Start runs once per loaded object; the
    // reload below creates a new one.
    Prefs::SetInt("Cash", 900);  // a daily reward, a video
    Press(std::string(kPanel) + "/Back");
    Step(3);
    Press("/Canvas/Menus/Panels/Before/Next");
    Press("/Canvas/Menus/FakeLoading/Continue");
    Frames(1);
    EXPECT_EQ(Cash(), "300");

    SceneManager::LoadScene("MainMenu");
    Frames(2);
    EXPECT_EQ(Cash(), "900");
}

// The panel shows where the chosen mode plays, and only that; a saved mode it has no ground for
// (edited by hand) shows the first ground rather than none.
TEST_F(EnvSelectionTest, ShowsTheGroundTheChosenModePlaysIn) {
    const struct { int mode; bool beach, swamp; } cases[] = {{0, true, false}, {1, false, true}, {2, true, false}, {7, true, false}, {-1, true, false}};
    for (const auto& c : cases) {
        Prefs::SetInt("Mode", c.mode);
        Boot();
        EXPECT_EQ(Active(std::string(kPanel) + "/Beach"), c.beach) << "mode " << c.mode;
        EXPECT_EQ(Active(std::string(kPanel) + "/Swamp"), c.swamp) << "mode " << c.mode;
    }
}

// A finger on Play in the very frame the panel appears (before its Start) still moves the flow.
TEST_F(EnvSelectionTest, PlayWorksInTheFrameThePanelAppears) {
    MenuLoader::_currentIndex = kEnvIndex - 1;
    LoadScenes({{"MainMenu", Scene()}, {"GamePlay", kPlay}});
    Step(1);
    Press("/Canvas/Menus/Panels/Before/Next");
    Press("/Canvas/Menus/FakeLoading/Continue");
    // No frame runs between Continue and this press, which is what puts it ahead of the panel's
    // Start.
    ASSERT_TRUE(Press(std::string(kPanel) + "/Play"));
    EXPECT_EQ(MenuLoader::_currentIndex, kEnvIndex + 1);
}

TEST_F(EnvSelectionTest, BothButtonsAskForAnInterstitialBeforeTheFlowMoves) {
    Boot();
    {
        LogCapture log;
        Time::SetTimeScale(0.5f);
        ASSERT_TRUE(Press(std::string(kPanel) + "/Play"));
        EXPECT_EQ(MenuLoader::_currentIndex, kEnvIndex + 1);
        EXPECT_FLOAT_EQ(Time::timeScale(), 1);
        // LineIndex gives a negative number when no line matches. Without the ASSERT_GE, a missing
        // advert at -1 would pass the order check that follows.
        const int advert = LineIndex(log, "Showing");
        ASSERT_GE(advert, 0);
        EXPECT_LT(advert, LineIndex(log, "FakeLoading shown"));
    }
    Press("/Canvas/Menus/FakeLoading/Continue");
    Step(3);  // the advert closes
    Press("/Canvas/Menus/Panels/After/Back");
    Step(3);
    {
        LogCapture log;
        ASSERT_TRUE(Press(std::string(kPanel) + "/Back"));
        EXPECT_EQ(MenuLoader::_currentIndex, kEnvIndex - 1);
        const int advert = LineIndex(log, "Showing");
        ASSERT_GE(advert, 0);
        // Back has no fake loading, so the line of the previous panel's probe marks the moment the
        // flow moved.
        EXPECT_LT(advert, LineIndex(log, "Before shown"));
    }
}

}  // namespace
}  // namespace sj::test
