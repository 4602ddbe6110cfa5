#include "app/ad_screen.h"

#include <string>

#include "game/ads/ad_calls.h"
#include "game/ads/medation_calling.h"
#include "game/common/pref_keys.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/prefs/prefs.h"
#include "platform/services/ad_mediation.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "tests/game/ads/unpaced_interstitials.h"
#include "tests/support/game_test.h"

namespace sj::test {
namespace {

// A menu whose whole screen is one button, with both advert services.
constexpr const char* kMenu = R"({ "objects": [
  { "name": "Canvas", "layer": "UI", "components": [ { "type": "Canvas", "sortingOrder": 100 },
      { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1] } ],
    "children": [ { "name": "Everything", "layer": "UI", "components": [
      { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] }, { "type": "Image" },
      { "type": "Button" } ] } ] },
  { "name": "Ads", "components": [ { "type": "MedationCalling", "InterstitialAdUnitId": "inter-unit",
      "RewardedAdUnitId": "reward-unit", "BannerAdUnitId": "banner-unit" } ] },
  { "name": "BannerAds", "components": [ { "type": "AdCalls", "AndroidBannerId": "network-unit" } ] } ] })";

constexpr const char* kCard = "/AdScreen/Advert/Card";
constexpr const char* kClose = "/AdScreen/Advert/Card/Close";

class AdScreenTest : public GameTest {
protected:
    // The program's window: the screen is there before the first scene.
    void Boot() {
        UnpacedInterstitials();
        InstallAdScreen(engine());
        LoadScene(kMenu);
        Step(1);  // the service is up and both kinds are loaded
    }
    MedationCalling& Gateway() { return *MedationCalling::Instance.get(); }
    std::string Countdown() { return Get<Text>(std::string(kCard) + "/Countdown").text; }
    // What a finger in the middle of the screen would press.
    GameObject* UnderTheFinger() { return PressReceiverAt({640, 360}); }
};

TEST_F(AdScreenTest, AnInterstitialCoversTheGameUntilItsCloseButtonIsPressed) {
    Boot();
    ASSERT_EQ(UnderTheFinger(), Find("/Canvas/Everything"));
    Gateway().ShowInterstitial();
    EXPECT_TRUE(Active(kCard));
    EXPECT_EQ(Countdown(), "Advert ends in 2 s");
    EXPECT_NE(UnderTheFinger(), Find("/Canvas/Everything"));
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(AudioListener::pause());

    // The game asks to run on meanwhile (a button's handler, a scene starting): it waits.
    Time::SetTimeScale(1);
    AudioListener::SetPause(false);
    Step(5);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(AudioListener::pause());
    EXPECT_TRUE(AdMediation::IsShowingAdvert());  // it stays until the player closes it
    EXPECT_EQ(Countdown(), "Thanks for watching");

    LogCapture log;
    ASSERT_TRUE(Press(kClose));
    EXPECT_FALSE(Active("/AdScreen/Advert"));
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(AudioListener::pause());
    Frames(1);
    EXPECT_TRUE(log.HasLine("Interstitial dismissed"));
    EXPECT_EQ(UnderTheFinger(), Find("/Canvas/Everything"));
}

TEST_F(AdScreenTest, ARewardedAdvertPaysOnlyWhenWatchedToItsEnd) {
    struct Case {
        double watched;  // seconds before the close button
        const char* countdown;
        int cash;
    };
    for (const Case c : {Case{1, "Reward in 1 s", 0}, Case{1.98, "Reward in 1 s", 0}, Case{2, "Reward earned", 1000},
                         Case{6, "Reward earned", 1000}}) {
        SCOPED_TRACE(testing::Message() << "closed after " << c.watched << " s");
        Prefs::Close();  // a fresh store
        Restart();
        Boot();
        Time::SetTimeScale(0);  // a stopped game, as behind the revive offer
        AudioListener::SetPause(true);
        Gateway().ShowRewardedAd(AdReward::freeCash);
        ASSERT_TRUE(Active(kCard));
        EXPECT_EQ(Countdown(), "Reward in 2 s");
        LogCapture log;
        ASSERT_TRUE(Press(std::string(kCard) + "/Action"));  // the advertiser's button: the advert stays
        Step(c.watched);
        EXPECT_TRUE(log.HasLine("Rewarded ad clicked"));
        EXPECT_EQ(Countdown(), c.countdown);
        ASSERT_TRUE(Press(kClose));
        Step(1);
        EXPECT_EQ(PrefInt(keys::Cash), c.cash);
        EXPECT_EQ(Time::timeScale(), 0);  // given back as it was
        EXPECT_TRUE(AudioListener::pause());
        EXPECT_FALSE(Active("/AdScreen/Advert"));
    }
}

TEST_F(AdScreenTest, BothServicesBannersShowAtTheTopWhileTheyShow) {
    Boot();
    GameObject& network = Object("/AdScreen/NetworkBanner");
    GameObject& mediation = Object("/AdScreen/MediationBanner");
    EXPECT_TRUE(network.activeSelf());
    EXPECT_FALSE(mediation.activeSelf());
    const Rect top = ScreenRectOf(network);
    EXPECT_NEAR(top.y + top.height, 720, 0.5);  // against the top edge, in the middle
    EXPECT_NEAR(top.x + top.width / 2, 640, 0.5);

    Gateway().InitializeBannerAds();
    Step(1);
    Gateway().ShowBanner();
    Frames(1);
    EXPECT_TRUE(mediation.activeSelf());
    EXPECT_NEAR(ScreenRectOf(mediation).y + ScreenRectOf(mediation).height, top.y, 0.5);  // under the other

    AdCalls::instance->RemoveBanner();
    Frames(1);
    EXPECT_FALSE(network.activeSelf());
    EXPECT_NEAR(ScreenRectOf(mediation).y + ScreenRectOf(mediation).height, 720, 0.5);
    // A banner covers nothing of the game: its buttons under it still take presses.
    EXPECT_EQ(PressReceiverAt({640, 700}), Find("/Canvas/Everything"));
}

}  // namespace
}  // namespace sj::test
