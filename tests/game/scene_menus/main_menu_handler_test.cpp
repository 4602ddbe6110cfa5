/*
 * Checks the title's menu handler through a scene of buttons, three panels and a loading screen.
 * Each test boots that scene, presses buttons by path, and reads the outcome from active panels,
 * the loaded scene, global clock and sound settings, or the log. Scene changes are looked at after
 * a frame or two, while panel changes are expected as soon as the press returns.
 */
#include "game/scene_menus/main_menu_handler.h"

#include "menus_scene.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/text.h"
#include "tests/support/game_test.h"

namespace sj::test {
namespace {

using namespace menus;

std::string HandlerScene() {
    // A null arg is left out of the binding altogether, so just the EnableMenu buttons pass a
    // panel path.
    const auto to = [](const std::string& name, int x, int y, const std::string& op, const Json& arg = nullptr) {
        return Btn(name, x, y, "/Handler", "MainMenuHandler", op, arg);
    };
    return SceneJson()
        .Add(Canvas({to("Open0", -300, 200, "EnableMenu", "/Canvas/P0"), to("Open1", -100, 200, "EnableMenu", "/Canvas/P1"),
                     to("Open2", 100, 200, "EnableMenu", "/Canvas/P2"), to("Star", -300, 0, "StarButton"),
                     to("Delay", -100, 0, "delay"), to("Car", 100, 0, "SelectCarAndGo"), to("Quit", 300, 0, "QuitGame"),
                     to("Shop", 300, 200, "Shop"), Plain("P0", false), Plain("P1", false), Plain("P2", true),
                     Plain("Loading", false), TextAt("Coins")}))
        .Add(ObjectJson("Handler").With(ComponentJson("MainMenuHandler")
                                            .Set("Menus", {"/Canvas/P0", "/Canvas/P1", "/Canvas/P2"})
                                            .Set("loadingScreen", "/Canvas/Loading").Set("currency", "/Canvas/Coins")))
        .Text();
}

class MainMenuHandlerTest : public GameTest {
protected:
    void Boot() {
        LoadScenes({{"TitleMenu", HandlerScene()}, {"PlayerSelection", kEmpty}, {"GamePlay", kEmpty}});
        Frames(1);
    }
    // Joins the names of all open panels, so two open at once would give a string such as "P0P1"
    // and fail the comparison.
    std::string Open() {
        std::string open;
        for (const char* p : {"P0", "P1", "P2"})
            if (Active(std::string("/Canvas/") + p)) open += p;
        return open;
    }
};

TEST_F(MainMenuHandlerTest, EnableMenuLeavesOnePanelOpenAndASecondPressClosesIt) {
    Boot();
    EXPECT_EQ(Open(), "P2");  // as the scene data has it
    struct Case {
        const char* press;
        const char* open;
    };
    // State carries from row to row: the second Open1 closes P1 and leaves nothing open, and the
    // third opens it again. Shop leaves the panels as they are, so P2 stays.
    for (const Case c : {Case{"Open0", "P0"}, Case{"Open1", "P1"}, Case{"Open1", ""}, Case{"Open1", "P1"},
                         Case{"Open2", "P2"}, Case{"Shop", "P2"}}) {
        ASSERT_TRUE(Press(std::string("/Canvas/") + c.press));
        EXPECT_EQ(Open(), c.open) << c.press;
    }
}

TEST_F(MainMenuHandlerTest, ItStartsTheGameClockAndSoundAndShowsTheBalance) {
    // These three settings are global, and are put at values other than the expected ones so that
    // passing requires the handler to reset them.
    Time::SetTimeScale(0);
    AudioListener::SetVolume(0.2f);
    AudioListener::SetPause(true);
    Prefs::SetInt("Cash", 640);
    Boot();
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(AudioListener::volume(), 1);
    EXPECT_FALSE(AudioListener::pause());
    EXPECT_EQ(Get<Text>("/Canvas/Coins").text, "640");
    EXPECT_EQ(MainMenuHandler::Instance().get(), &Get<MainMenuHandler>("/Handler"));
}

TEST_F(MainMenuHandlerTest, ImmediateLoads) {
    struct Case {
        const char* press;
        const char* scene;
    };
    for (const Case c : {Case{"Star", "PlayerSelection"}, Case{"Delay", "GamePlay"}}) {
        // Booted afresh for each case, because the previous press has left the title scene.
        Boot();
        ASSERT_TRUE(Press(std::string("/Canvas/") + c.press));
        Frames(1);
        EXPECT_EQ(SceneName(), c.scene) << c.press;
    }
}

// The track scene is in no build list: the engine refuses it and the title stays, with its
// loading screen switched on by the same press.
TEST_F(MainMenuHandlerTest, TheTrackNoBuildListHoldsIsRefused) {
    Boot();
    LogCapture log;
    ASSERT_TRUE(Press("/Canvas/Car"));
    // Checked before any frame runs: the screen comes on with the press, not with the result of
    // the load.
    EXPECT_TRUE(Active("/Canvas/Loading"));
    Frames(2);
    EXPECT_EQ(SceneName(), "TitleMenu");
    EXPECT_TRUE(log.HasLine("Scene \"FirstFinalTrack_QZT\" couldn't be loaded: it is not in the build list"));
    // The loading panel has no image, so it does not cover the Quit button.
    ASSERT_TRUE(Press("/Canvas/Quit"));
    EXPECT_EQ(host().quits, 1);
}

}  // namespace
}  // namespace sj::test
