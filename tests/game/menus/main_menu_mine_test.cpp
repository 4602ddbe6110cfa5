/*
 * Checks the main menu's controller by pressing its buttons in a scene built from JSON and reading
 * back the saved values, log lines, opened addresses and recorded advert calls. The controller
 * sits beside the panels it shows and hides, so its timed routines do not depend on which panel is
 * visible. Boot takes the root objects as an argument, which lets a test leave out the advert
 * gateway or the audio player and isolate what the menu does alone. Addresses come from a settings
 * file belonging to the test, with the scene's links as fallback. Many advert checks compare a
 * count taken before a press with one taken after it.
 */
#include "game/menus/main_menu_mine.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

#include "game/menus/menu_loader.h"
#include "game/util/utility_manager.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/prefs/prefs.h"
#include "platform/render/quality_settings.h"
#include "platform/services/ad_mediation.h"
#include "platform/services/banner_ads.h"
#include "platform/services/settings.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_script.h"
#include "game/common/saved_settings.h"
#include "tests/game/ads/unpaced_interstitials.h"
#include "tests/game/menus/menu_flow_scene.h"
#include "tests/game/util/object_count.h"
#include "tests/support/game_test.h"

namespace sj::test {
namespace {

using namespace menus;

// The controller's own object stays active while panels come and go. Deactivating it ends its
// running routines, which the rate-us test relies on.
constexpr const char* kController = "/Canvas/Menus/Controller";

ObjectJson ToMenu(const std::string& name, int x, int y, const std::string& op) {
    return Btn(name, x, y, kController, "MainMenu_mine", op);
}

ObjectJson SliderAt(const std::string& name, int x, float value, const std::string& op) {
    return ObjectJson(name).Layer("UI")
        .With(ComponentJson("RectTransform").Set("anchoredPosition", {x, -50}).Set("sizeDelta", {300, 40}))
        .With(ComponentJson("Image"))
        .With(ComponentJson("Slider").Set("value", value).Set("onValueChanged",
                                                              Json::array({Call("/Canvas/Menus/Controller", "MainMenu_mine", op)})));
}

// The main menu with every button it binds, the settings, exit and promotion panels, and
// `links` as the scene's three addresses.
std::string MenuScene(const std::vector<ObjectJson>& roots, const Json& links) {
    // Each group of buttons has rows of its own: this panel at y 250 and 150, settings at 50 with
    // its sliders at -50, exit at -120 and the promotion's close button at -270. Panels that are
    // open together therefore leave each other's buttons reachable; keep new buttons clear of
    // those rows.
    const ObjectJson main = Group(
        "Main", false,
        {ToMenu("Play", -500, 250, "OnPress_Play"), ToMenu("Settings", -350, 250, "OnPress_EnableSettingsPnl"),
         ToMenu("Exit", -200, 250, "OnPress_ExitPanel"), ToMenu("Rate", -50, 250, "OnPress_RateUs"),
         ToMenu("RateReward", 100, 250, "OnPress_Reward_RateUs"), ToMenu("More", 250, 250, "OnPress_MoreGames"),
         ToMenu("Privacy", 400, 250, "OnPress_PrivacyPolicy"), ToMenu("Cross", 550, 250, "OnPress_CrossPromoLink"),
         ToMenu("Video", -500, 150, "OnPress_WatchVideoReward"), ToMenu("Daily", -350, 150, "OnPress_DailyReward"),
         ToMenu("NextAd", -200, 150, "OnPress_NextScene_Ad"), TextAt("Cash")});
    // The third tick starts shown and the sliders start at 1 and 0.5, values unlike those the
    // tests save, so a panel that ignored the saved state would be noticed.
    const ObjectJson settings = Group(
        "Settings", false,
        {ToMenu("Low", -500, 50, "Quality_Low"), ToMenu("Medium", -350, 50, "Quality_Medium"),
         ToMenu("High", -200, 50, "Quality_High"), ToMenu("Close", -50, 50, "OnPress_DisableSettingsPnl"),
         Plain("Tick1", false), Plain("Tick2", false), Plain("Tick3", true),
         SliderAt("SoundBar", -300, 1, "OnSoundValueChanged"), SliderAt("MusicBar", 200, 0.5f, "OnMusicValueChanged")});
    const ObjectJson exit =
        Group("Exit", false, {ToMenu("Yes", -200, -120, "OnPress_ExitYes"), ToMenu("No", 0, -120, "OnPress_ExitNo")});
    // A two-state machine that leaves Show once the "close" parameter is true. PromoClosing()
    // reads the same parameter, so the two names must agree.
    const Json machine = {
        {"parameters", Json::array({{{"name", "close"}, {"type", "Bool"}}})},
        {"states", Json::array({{{"name", "Show"}}, {{"name", "Hide"}}})},
        {"transitions", Json::array({{{"from", "Show"}, {"to", "Hide"},
                                      {"conditions", Json::array({{{"mode", "If"}, {"parameter", "close"}}})}}})},
        {"defaultState", "Show"}};
    const ObjectJson promotion = Group("Promotion", false, {ToMenu("Close", 300, -270, "OnPress_HidePromoPnl")},
                                       {ComponentJson("Animator").Set("controllerData", machine)});
    ComponentJson menu("MainMenu_mine");
    // The daily panel and the coin effect are template references, not scene objects; their keys
    // must match the names Boot passes to AddTemplate.
    menu.Set("CashTxt", "/Canvas/Menus/Panels/Main/Cash").Set("SettingsPnl", "/Canvas/Menus/Settings")
        .Set("ExitPnl", "/Canvas/Menus/Exit").Set("DailyRewardPnl", {{"template", "daily"}})
        .Set("PromotionPnl", "/Canvas/Menus/Promotion").Set("CashEffect_Prefab", {{"template", "coins"}})
        .Set("QTick1", "/Canvas/Menus/Settings/Tick1").Set("QTick2", "/Canvas/Menus/Settings/Tick2")
        .Set("QTick3", "/Canvas/Menus/Settings/Tick3").Set("soundBar", "/Canvas/Menus/Settings/SoundBar")
        .Set("MusicBar", "/Canvas/Menus/Settings/MusicBar");
    // Each key in `links` is used directly as a field name of the component, so a test can swap
    // the addresses without rebuilding the scene.
    for (const auto& [field, value] : links.items()) menu.Set(field, value);
    // The empty second panel gives Play somewhere to go: the flow index moves from 0 to 1.
    return FlowScene({main, Group("Next", false, {})}, {settings, exit, promotion, ObjectJson("Controller").With(menu)}, roots);
}

const Json kSceneLinks = {{"MoreGamesLink", "https://example.org/more"},
                          {"CrossPromoLink", "https://example.org/cross"},
                          {"PrivacyPolicyLink", "https://example.org/privacy"}};
const ObjectJson kBanner = ObjectJson("Banner").With(ComponentJson("AdCalls").Set("AndroidBannerId", "banner-unit"));
// Must stay below kBanner, which it copies: namespace-scope objects in one source file are
// initialized in the order they are written.
const std::vector<ObjectJson> kEverything = {Audio(), Ads(), kBanner};

class MainMenuMineTest : public GameTest {
protected:
    // The addresses come from a settings file of the test's own (never the environment: SDL's
    // audio thread reads it).
    void SetUp() override {
        // The process id keeps test processes running at the same time from sharing one file.
        settingsFile_ = ::testing::TempDir() + "main_menu_mine_settings_" + std::to_string(getpid()) + ".json";
        // An empty object sets no address, so the scene's links apply until a test writes its own
        // settings.
        WriteSettings("{}");
        Settings::UseFile(settingsFile_);
        for (const char* name : {"SWAMPJAW_STORE_PAGE_URL", "SWAMPJAW_PACKAGE_ID", "SWAMPJAW_MORE_GAMES_URL",
                                 "SWAMPJAW_CROSS_PROMO_URL", "SWAMPJAW_PRIVACY_POLICY_URL"})
            ASSERT_EQ(std::getenv(name), nullptr) << name << " is set in this environment: the test needs it unset";
    }
    // Detaches the settings before deleting the file, so nothing later is left pointing at a path
    // that is gone. GoogleTest calls this even when an assertion in SetUp fails.
    void TearDown() override {
        Settings::UseFile("");
        std::remove(settingsFile_.c_str());
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // file is read.
    void WriteSettings(const std::string& json) { std::ofstream(settingsFile_) << json; }

    // By default the scene has audio, gateway and banner. Tests pass {Audio()} when adverts would
    // disturb the coins or addresses they count.
    void Boot(const std::vector<ObjectJson>& roots = kEverything, const Json& links = kSceneLinks) {
        UnpacedInterstitials();
        AddTemplate("daily", R"({"name": "DailyReward"})");
        // The position is there to be checked: the coin-effect test expects the copy to appear at
        // the same place.
        AddTemplate("coins", R"({"name": "CoinBurst", "transform": {"position": [1, 2, 3]}})");
        LoadScenes({{"MainMenu", MenuScene(roots, links)}, {"GamePlay", kPlay}});
        Frames(1);
    }
    // Counts over the whole recorded list, so a test that triggers several adverts takes the count
    // first and compares the difference.
    static int Requests(const std::string& name) {
        int n = 0;
        for (const ServiceCall& c : AdMediation::Calls()) n += c.name == name;
        return n;
    }
    static int Interstitials() { return Requests("ShowInterstitial"); }
    static int Banners() {
        int n = 0;
        for (const ServiceCall& c : BannerAds::Calls()) n += c.name == "LoadAd";
        return n;
    }
    bool PromoClosing() { return Get<Animator>("/Canvas/Menus/Promotion").GetBool("close"); }
    AudioSource& Music() { return Get<AudioSource>("/Audio/Music"); }
    AudioSource& Effects() { return Get<AudioSource>("/Audio/Sfx"); }
    static constexpr const char* kMain = "/Canvas/Menus/Panels/Main/";

    std::string settingsFile_;
};

TEST_F(MainMenuMineTest, EachStartOfTheMenuPlaysItsMusicAtFullVolumeAndAsksForABanner) {
    Boot();
    EXPECT_EQ(MainMenu_mine::instance.get().get(), &Get<MainMenu_mine>(kController));
    EXPECT_EQ(Music().clip, UtilityManager::instance->menubgSfx);
    EXPECT_TRUE(Music().isPlaying());
    EXPECT_TRUE(Music().loop);
    EXPECT_FLOAT_EQ(Music().volume(), 1);  // the scene gave 0.2
    EXPECT_EQ(Get<MainMenu_mine>(kController)._menuLoader.get(), &Get<MenuLoader>("/Canvas/Menus"));

    const int banners = Banners();
    Music().SetVolume(0.3f);
    // Three seconds carry the track well past its start, so the time check after the reload can
    // tell a restart from music that simply played on.
    Step(3);
    SceneManager::LoadScene("MainMenu");
    Frames(2);
    EXPECT_EQ(Banners(), banners + 1);
    EXPECT_EQ(MainMenu_mine::instance.get().get(), &Get<MainMenu_mine>(kController));  // the new scene's
    EXPECT_FLOAT_EQ(Music().volume(), 1);
    EXPECT_LT(Music().time(), 0.05f);  // from its beginning again
}

TEST_F(MainMenuMineTest, ThePromotionShowsAfter1_6SecondsAndHides1_5SecondsAfterItsCloseButton) {
    Boot();
    // Reads just before and just after the 1.6-second mark: 1.5 seconds, then 1.62. The close
    // button is checked the same way around 1.5 seconds, at 1.46 and 1.52.
    Step(1.5);
    EXPECT_FALSE(Active("/Canvas/Menus/Promotion"));
    Step(0.12);
    ASSERT_TRUE(Active("/Canvas/Menus/Promotion"));
    EXPECT_FALSE(PromoClosing());

    const int shown = Interstitials();
    ASSERT_TRUE(Press("/Canvas/Menus/Promotion/Close"));
    EXPECT_TRUE(PromoClosing());
    Step(1.46);
    EXPECT_TRUE(Active("/Canvas/Menus/Promotion"));  // the hide animation plays
    // The interstitial belongs to the moment the panel disappears, not to the press, so it must
    // not have been asked for yet.
    EXPECT_EQ(Interstitials(), shown);
    Step(0.06);
    EXPECT_FALSE(Active("/Canvas/Menus/Promotion"));
    EXPECT_EQ(Interstitials(), shown + 1);
}

TEST_F(MainMenuMineTest, TheCoinTextFollowsTheSavedBalanceEveryFrame) {
    Boot();
    EXPECT_EQ(Get<Text>(std::string(kMain) + "Cash").text, "0");
    Prefs::SetInt("Cash", 1234567);
    Frames(1);
    EXPECT_EQ(Get<Text>(std::string(kMain) + "Cash").text, "1234567");
}

// Without the gateway no video plays: only the routine's coins come, each 5 s after its press.
TEST_F(MainMenuMineTest, EachRateUsRewardPressAdds500FiveSecondsLater) {
    LogCapture log;
    Boot({Audio()});
    ASSERT_TRUE(Press(std::string(kMain) + "RateReward"));
    // The second press comes while the first routine still waits, so the two overlap. Counted from
    // the first press, the balance is read at 4.9 s (0), 5.1 s (500), 6.8 s (still 500) and 7.0 s
    // (1000). A second press that restarted or replaced the first wait would break this.
    Step(2);
    ASSERT_TRUE(Press(std::string(kMain) + "RateReward"));
    Step(2.9);
    EXPECT_EQ(PrefInt("Cash"), 0);
    Step(0.2);
    EXPECT_EQ(PrefInt("Cash"), 500);
    Step(1.7);
    EXPECT_EQ(PrefInt("Cash"), 500);
    Step(0.2);
    EXPECT_EQ(PrefInt("Cash"), 1000);
    const std::string store = "https://play.google.com/store/apps/details?id=com.swampjaw.game";
    // The page opens once per press, without waiting for the coins.
    EXPECT_EQ(host().urls, (std::vector<std::string>{store, store}));
    int said = 0;
    for (const std::string& line : log.Lines()) said += line == "RewardRateUs";
    EXPECT_EQ(said, 2);
}

TEST_F(MainMenuMineTest, AWatchedRateUsVideoPaysItsOwnCoinsBesideTheRoutines) {
    Boot();
    Step(1);  // the gateway's adverts are loaded
    ASSERT_TRUE(Press(std::string(kMain) + "RateReward"));
    EXPECT_EQ(Requests("ShowRewardedAd"), 1);
    // Long enough for both payments: 1000 for the watched video and 500 from the routine.
    Step(5.1);
    EXPECT_EQ(PrefInt("Cash"), 1500);
}

TEST_F(MainMenuMineTest, TheRateUsCoinsAreLostWhenTheMenuGoesWithinTheFiveSeconds) {
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "deactivated");
        Restart();
        Boot({Audio()});
        Press(std::string(kMain) + "RateReward");
        Step(2);
        if (destroy)
            sj::Destroy(Object(kController));
        else
            Object(kController).SetActive(false);
        // Waits until 4 seconds after the press, short of the 5 at which the coins would come.
        // Reactivating then and stepping to 8 seconds shows that deactivation ended the routine;
        // one that had merely paused would still pay.
        Step(2);
        if (!destroy) Object(kController).SetActive(true);
        Step(4);
        EXPECT_EQ(PrefInt("Cash"), 0);
    }
}

// The sliders show the saved volumes and the sources play at them; a move is saved at once.
TEST_F(MainMenuMineTest, TheSlidersSaveTheirValueAtOnceAndSetTheSourcesVolumes) {
    // Saved before Boot, because the menu takes its starting volumes from the saved values.
    Prefs::SetFloat("Sounds", 0.9f);
    Prefs::SetFloat("Music", 0.8f);
    Boot();
    Press(std::string(kMain) + "Settings");
    EXPECT_FLOAT_EQ(Get<Slider>("/Canvas/Menus/Settings/SoundBar").value(), 0.9f);
    EXPECT_FLOAT_EQ(Get<Slider>("/Canvas/Menus/Settings/MusicBar").value(), 0.8f);
    EXPECT_FLOAT_EQ(Effects().volume(), 0.9f);
    EXPECT_FLOAT_EQ(Music().volume(), 0.8f);
    std::string failure;
    ASSERT_TRUE(UiSetSlider(Object("/Canvas/Menus/Settings/SoundBar"), 0.3f, failure)) << failure;
    // The slider may land slightly off the requested 0.3, hence the wide tolerance. The following
    // checks compare with the value actually saved and can be tight.
    EXPECT_NEAR(PrefFloat("Sounds"), 0.3f, 0.01f);
    EXPECT_NEAR(Effects().volume(), PrefFloat("Sounds"), 1e-6);
    EXPECT_NEAR(Effects().heardVolume(), PrefFloat("Sounds"), 1e-6);  // not scaled twice
    EXPECT_NEAR(AudioListener::groupVolume(AudioGroup::Effects), PrefFloat("Sounds"), 1e-6);  // every other effect
    // Moving the sound bar must leave the saved music volume as it was.
    EXPECT_FLOAT_EQ(PrefFloat("Music"), 0.8f);
    ASSERT_TRUE(UiSetSlider(Object("/Canvas/Menus/Settings/MusicBar"), 0.6f, failure)) << failure;
    EXPECT_NEAR(PrefFloat("Music"), 0.6f, 0.01f);
    EXPECT_NEAR(Music().volume(), PrefFloat("Music"), 1e-6);
}

TEST_F(MainMenuMineTest, TheQualityButtonsPickTheirPresetAndTick) {
    Boot();
    Step(1);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 3);  // the menu sets none by itself
    Press(std::string(kMain) + "Settings");
    struct Case {
        const char* button;
        int preset;
        int tick;
    };
    // Low comes again at the end so that it is also chosen after other presets, and so that the
    // value left in the store is 2, unlike the starting level 3.
    for (const Case c : {Case{"Low", 2, 1}, Case{"High", 5, 3}, Case{"Medium", 4, 2}, Case{"Low", 2, 1}}) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(Press(std::string("/Canvas/Menus/Settings/") + c.button));
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.preset);
        // Exactly one tick may show, so each press must also hide the previous one.
        for (int t = 1; t <= 3; ++t) EXPECT_EQ(Active("/Canvas/Menus/Settings/Tick" + std::to_string(t)), t == c.tick) << t;
    }
    const int shown = Interstitials();
    ASSERT_TRUE(Press("/Canvas/Menus/Settings/Close"));
    EXPECT_FALSE(Active("/Canvas/Menus/Settings"));
    EXPECT_EQ(Interstitials(), shown + 1);

    // The choice is saved: the next run starts on it and the panel ticks it.
    EXPECT_EQ(PrefInt("Quality"), 2);
    Restart();
    // A restart alone returns to level 3. The saved preset comes back through
    // PrepareSavedProgress, before the menu is loaded.
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 3);
    PrepareSavedProgress();
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    Boot();
    Press(std::string(kMain) + "Settings");
    for (int t = 1; t <= 3; ++t) EXPECT_EQ(Active("/Canvas/Menus/Settings/Tick" + std::to_string(t)), t == 1) << t;
}

TEST_F(MainMenuMineTest, ExitAsksThenQuitsOrGoesBack) {
    Boot();
    Step(1);
    // With time stopped, the check below shows that the Exit button itself sets the scale back to
    // 1.
    Time::SetTimeScale(0);
    int shown = Interstitials();
    ASSERT_TRUE(Press(std::string(kMain) + "Exit"));
    EXPECT_TRUE(Active("/Canvas/Menus/Exit"));
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(Interstitials(), ++shown);
    Step(3);  // the advert closes
    ASSERT_TRUE(Press("/Canvas/Menus/Exit/No"));
    EXPECT_FALSE(Active("/Canvas/Menus/Exit"));
    EXPECT_EQ(host().quits, 0);

    Press(std::string(kMain) + "Exit");
    Step(3);
    // Silences the click of the earlier buttons, so a playing source after Yes can only come from
    // that press.
    Effects().Stop();
    ASSERT_TRUE(Press("/Canvas/Menus/Exit/Yes"));
    EXPECT_EQ(host().quits, 1);
    EXPECT_TRUE(Effects().isPlaying());  // the click still asked for
}

TEST_F(MainMenuMineTest, TheLinksAreSettingsWithTheScenesAddressesAsFallback) {
    struct Case {
        std::string settings;
        std::vector<std::string> opened;  // rate us, more games, privacy, cross promotion
    };
    // With no settings, three addresses come from the scene and the rate-us page from the built-in
    // store address. In the second case that page is store_page_url with package_id appended
    // directly, so the configured address has to end where the id begins.
    const std::vector<Case> cases = {
        {"{}",
         {"https://play.google.com/store/apps/details?id=com.swampjaw.game", "https://example.org/more",
          "https://example.org/privacy", "https://example.org/cross"}},
        {R"({"store_page_url": "https://store.example.net/store/apps/details?id=", "package_id": "net.example.gator",
             "more_games_url": "https://games.example.net", "privacy_policy_url": "https://example.net/policy",
             "cross_promo_url": "https://example.net/croc"})",
         {"https://store.example.net/store/apps/details?id=net.example.gator", "https://games.example.net",
          "https://example.net/policy", "https://example.net/croc"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        Restart();
        WriteSettings(c.settings);
        Settings::UseFile(settingsFile_);  // read again
        Boot({Audio()});
        // Addresses are recorded in press order, so this list and each case's `opened` must keep
        // the same order.
        for (const char* button : {"Rate", "More", "Privacy", "Cross"}) Press(std::string(kMain) + button);
        EXPECT_EQ(host().urls, c.opened);
    }
}

TEST_F(MainMenuMineTest, AnAddressThatIsNoWebAddressIsNotOpened) {
    // The settings file holds no addresses here, so these scene links are the ones tried: two with
    // other schemes and one empty. The buttons must ignore them all.
    Boot({Audio()}, {{"MoreGamesLink", "file:///etc/passwd"}, {"CrossPromoLink", "javascript:void"}, {"PrivacyPolicyLink", ""}});
    for (const char* button : {"More", "Cross", "Privacy"}) Press(std::string(kMain) + button);
    EXPECT_TRUE(host().urls.empty());
}

TEST_F(MainMenuMineTest, TheDailyRewardAndTheCoinEffectAreFreshCopies) {
    Boot();
    Press(std::string(kMain) + "Daily");
    // The second press while the first copy is still open must make another one; nothing is reused
    // or blocked.
    Press(std::string(kMain) + "Daily");
    Frames(1);
    EXPECT_EQ(CountNamed(engine(), "DailyReward(Clone)"), 2);
    MainMenu_mine::instance->Instantiate_CoinsEffect();
    Frames(1);
    ASSERT_EQ(CountNamed(engine(), "CoinBurst(Clone)"), 1);
    const GameObject* effect = GameObject::Find("CoinBurst(Clone)");
    ASSERT_NE(effect, nullptr);
    EXPECT_NEAR((effect->transform().position() - Vector3{1, 2, 3}).magnitude(), 0, 1e-5);
}

TEST_F(MainMenuMineTest, PlayMovesTheFlowOnAndTheScreenButtonsAskForAdverts) {
    Boot();
    Step(1);
    int shown = Interstitials();
    ASSERT_TRUE(Press(std::string(kMain) + "NextAd"));
    EXPECT_EQ(Interstitials(), ++shown);
    // Lets the current advert finish before the next button asks for one.
    Step(3);
    ASSERT_TRUE(Press(std::string(kMain) + "Video"));
    EXPECT_EQ(Requests("ShowRewardedAd"), 1);
    Step(3);
    ASSERT_TRUE(Press(std::string(kMain) + "Play"));
    // Play asks for its interstitial and also moves the flow in the same press, without waiting
    // for the advert to close.
    EXPECT_EQ(Interstitials(), ++shown);
    EXPECT_EQ(MenuLoader::_currentIndex, 1);
    EXPECT_TRUE(Active("/Canvas/Menus/FakeLoading"));
    Step(3);
    EXPECT_EQ(PrefInt("Cash"), 1000);  // the watched video's free coins
}

// A menu started without the audio player or the gateway goes without sounds and adverts.
TEST_F(MainMenuMineTest, WithoutTheAudioPlayerOrTheGatewayEveryButtonStillWorks) {
    LogCapture log;
    Boot({});
    // Long enough for the promotion to appear at 1.6 seconds, so the presses below also have to
    // work with it on screen.
    Step(2);
    // Settings and Exit stay open while the later buttons are pressed; their own buttons close
    // them afterwards.
    for (const char* button : {"Settings", "Rate", "More", "Video", "Daily", "NextAd", "Exit"})
        EXPECT_TRUE(Press(std::string(kMain) + button)) << button;
    EXPECT_TRUE(Press("/Canvas/Menus/Exit/No"));
    EXPECT_TRUE(Press("/Canvas/Menus/Settings/Close"));
    EXPECT_TRUE(Press(std::string(kMain) + "Play"));
    EXPECT_FALSE(log.Contains("(in MainMenu_mine."));
    EXPECT_TRUE(Active("/Canvas/Menus/FakeLoading"));
}

}  // namespace
}  // namespace sj::test
