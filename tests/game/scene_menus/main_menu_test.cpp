/*
 * Checks the title menu: volume sliders, the coin balance, the delayed move to the shop, and the
 * settings and exit panels. TitleScene builds the scene, Boot loads it with an empty shop scene to
 * land on, and the tests act through button presses and slider values. Prefs are the state that
 * ties visits together, since volumes and balance are read back from them after a reload or a new
 * run. Slider changes and the balance text are checked after a frame has run.
 */
#include "game/scene_menus/main_menu.h"

#include "menus_scene.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "tests/support/game_test.h"

namespace sj::test {
namespace {

using namespace menus;

// With withCash false the Playercash field is left out of the component, although the text object
// itself is still in the scene.
std::string TitleScene(bool withCash = true) {
    ComponentJson main("MainMenu");
    main.Set("LoadingImage", "/Canvas/Loading").Set("BGMusic", "/Music").Set("buttontap", "/Tap")
        .Set("soundBar", "/Canvas/SoundBar").Set("MusicBar", "/Canvas/MusicBar").Set("exitPanel", "/Canvas/Exit")
        .Set("SettingsPannel", "/Canvas/Settings");
    if (withCash) main.Set("Playercash", "/Canvas/Cash");
    const auto to = [](const std::string& name, int x, int y, const std::string& op, const Json& arg = nullptr) {
        return Btn(name, x, y, "/Title", "MainMenu", op, arg);
    };
    // Sliders and audio sources all start at 0.5, which is neither the default of 1 nor a value
    // the tests save, so a volume nobody applied shows up as a failure.
    return SceneJson()
        .Add(Canvas({to("Play", 0, 0, "PlayButtonMethod"), to("Ad", 200, 0, "AdShow"),
                     to("SettingsButton", -200, 0, "SettingPannelMethod"),
                     to("CloseSettings", -200, 100, "CloseDailogue", "/Canvas/Settings"), to("ExitButton", -400, 0, "GameExit"),
                     to("Yes", -400, 100, "Yes"), to("Rate", 400, 0, "RateUS"), Plain("Loading", false),
                     Plain("Settings", false), Plain("Exit", false), SliderAt("SoundBar", 0.5f), SliderAt("MusicBar", 0.5f),
                     TextAt("Cash")}))
        .Add(ObjectJson("Music").With(ComponentJson("AudioSource").Set("volume", 0.5)))
        .Add(ObjectJson("Tap").With(ComponentJson("AudioSource").Set("volume", 0.5)))
        .Add(ObjectJson("Title").With(main))
        .Text();
}

class TitleMenuTest : public GameTest {
protected:
    void Boot(bool withCash = true) {
        LoadScenes({{"TitleMenu", TitleScene(withCash)}, {"PlayerSelection", kEmpty}});
        Frames(1);
    }
    Slider& MusicBar() { return Get<Slider>("/Canvas/MusicBar"); }
    Slider& SoundBar() { return Get<Slider>("/Canvas/SoundBar"); }
    float MusicVolume() { return Get<AudioSource>("/Music").volume(); }
    float TapVolume() { return Get<AudioSource>("/Tap").volume(); }
};

// The volumes the player saved stay, run after run; a store with none plays at full volume.
TEST_F(TitleMenuTest, SavedVolumesStayAndAFreshStorePlaysAtFullVolume) {
    // Nothing has been saved yet, so this start has to write 1.0 for both keys as well as play at
    // it.
    Boot();
    EXPECT_FLOAT_EQ(PrefFloat("Music"), 1.0f);
    EXPECT_FLOAT_EQ(PrefFloat("Sounds"), 1.0f);
    EXPECT_FLOAT_EQ(MusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(TapVolume(), 1.0f);
    EXPECT_TRUE(MainMenu::soundset);

    // A slider moved is saved and heard on the next frame.
    MusicBar().SetValue(0.25f);
    // 0.25 and 0.75 differ on purpose: music and tap sound wired to each other's slider would be
    // caught.
    SoundBar().SetValue(0.75f);
    Frames(1);
    EXPECT_FLOAT_EQ(PrefFloat("Music"), 0.25f);
    EXPECT_FLOAT_EQ(PrefFloat("Sounds"), 0.75f);
    EXPECT_FLOAT_EQ(MusicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(TapVolume(), 0.75f);

    // The first pass reloads the title within the run, the second after Restart. Prefs are not
    // cleared in between, so both must bring back the moved values, and a start that wrote the
    // defaults again would fail.
    for (const bool newRun : {false, true}) {
        SCOPED_TRACE(newRun ? "a new run" : "the title again in the same run");
        if (newRun) Restart();
        Boot();
        EXPECT_FLOAT_EQ(MusicBar().value(), 0.25f);
        EXPECT_FLOAT_EQ(SoundBar().value(), 0.75f);
        EXPECT_FLOAT_EQ(MusicVolume(), 0.25f);
        EXPECT_FLOAT_EQ(TapVolume(), 0.75f);
        EXPECT_FLOAT_EQ(PrefFloat("Music"), 0.25f);
    }
}

// One wallet: the title shows and adds to "Cash", the balance the main menu and the play scene use.
TEST_F(TitleMenuTest, TheBalanceIsCashAndEachAdShowAddsFifty) {
    // Two presses of 50 take 120 to 220. The saved value is checked right away, the text after the
    // next frame.
    Prefs::SetInt("Cash", 120);
    Boot();
    EXPECT_EQ(Get<Text>("/Canvas/Cash").text, "120");
    ASSERT_TRUE(Press("/Canvas/Ad"));
    ASSERT_TRUE(Press("/Canvas/Ad"));
    EXPECT_EQ(PrefInt("Cash"), 220);
    Frames(1);
    EXPECT_EQ(Get<Text>("/Canvas/Cash").text, "220");
    EXPECT_TRUE(host().urls.empty());
}

TEST_F(TitleMenuTest, NoBalanceTextIsSkippedQuietly) {
    // In place before Boot so that a complaint logged during startup is caught, and not just those
    // of the later frames.
    LogCapture log;
    Boot(false);
    Frames(3);
    EXPECT_FALSE(log.Contains("MissingReference"));
    EXPECT_FALSE(log.Contains("Playercash"));
}

TEST_F(TitleMenuTest, PlayShowsTheLoadingImageAndLoadsTheShopASecondLater) {
    Boot();
    ASSERT_TRUE(Press("/Canvas/Play"));
    EXPECT_TRUE(Active("/Canvas/Loading"));
    // Still short of the one-second delay, so the title must be there and no load begun. The next
    // 0.5 s bring the total to 1.4 s, past the delay and the switch.
    Step(0.9);
    EXPECT_EQ(SceneName(), "TitleMenu");
    EXPECT_EQ(Get<MainMenu>("/Title").async, nullptr);
    Step(0.5);
    EXPECT_EQ(SceneName(), "PlayerSelection");
}

TEST_F(TitleMenuTest, SettingsAndExitPanelsOpenCloseAndQuit) {
    Boot();
    ASSERT_TRUE(Press("/Canvas/SettingsButton"));
    EXPECT_TRUE(Active("/Canvas/Settings"));
    ASSERT_TRUE(Press("/Canvas/CloseSettings"));
    EXPECT_FALSE(Active("/Canvas/Settings"));
    // Pressed here for the last check of the test, which requires that no URL was opened.
    ASSERT_TRUE(Press("/Canvas/Rate"));
    ASSERT_TRUE(Press("/Canvas/ExitButton"));
    EXPECT_TRUE(Active("/Canvas/Exit"));
    // The exit button just opens its panel; quitting takes the Yes press.
    EXPECT_EQ(host().quits, 0);
    ASSERT_TRUE(Press("/Canvas/Yes"));
    EXPECT_EQ(host().quits, 1);
    EXPECT_TRUE(host().urls.empty());
}

}  // namespace
}  // namespace sj::test
