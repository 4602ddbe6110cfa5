/*
 * Drives the consent screen by pressing its buttons and letting time pass, then reads the scene
 * name, the active panels, the stored PolicyAgreed value and the host's record of opened addresses
 * and quits. Most tests boot a two-scene list, the consent scene and a bare menu, so that moving
 * on shows as a change of scene name. PolicyAgreed and the SWAMPJAW_PRIVACY_POLICY_URL variable
 * live outside the scene, so a test that needs them sets them before booting. The last test runs
 * the shipped game instead and checks the calls recorded by the advert, banner and analytics
 * services.
 */
#include "game/menus/privacy_policy.h"

#include <cstdlib>

#include "platform/core/log.h"
#include "platform/prefs/prefs.h"
#include "platform/services/ad_mediation.h"
#include "platform/services/analytics.h"
#include "platform/services/banner_ads.h"
#include "tests/support/game_test.h"

namespace sj::test {
namespace {

// The consent screen as the shipped scene lays it out: a panel with its three buttons bound to
// the component, a splash, and the component pointing at both.
constexpr const char* kPrivacy = R"({"objects": [
  {"name": "Canvas", "layer": "UI",
   "components": [{"type": "Canvas", "referenceResolution": [1280, 720], "scaleMode": "ScaleWithScreenSize"},
                  {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]}],
   "children": [
     {"name": "PrivacyPanel", "layer": "UI", "active": false,
      "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]}, {"type": "Image"}],
      "children": [
        {"name": "PolicyButton", "layer": "UI",
         "components": [{"type": "RectTransform", "anchoredPosition": [0, 100], "sizeDelta": [420, 80]},
                        {"type": "Image"},
                        {"type": "Button", "onClick": [{"target": "/PrivacyPolicy", "component": "PrivacyPolicy",
                                                        "operation": "OnClickPrivayButton"}]}]},
        {"name": "ContinueButton", "layer": "UI",
         "components": [{"type": "RectTransform", "anchoredPosition": [200, -100], "sizeDelta": [340, 96]},
                        {"type": "Image"},
                        {"type": "Button", "onClick": [{"target": "/PrivacyPolicy", "component": "PrivacyPolicy",
                                                        "operation": "OnClickContinueButton"}]}]},
        {"name": "QuitButton", "layer": "UI",
         "components": [{"type": "RectTransform", "anchoredPosition": [-200, -100], "sizeDelta": [340, 96]},
                        {"type": "Image"},
                        {"type": "Button", "onClick": [{"target": "/PrivacyPolicy", "component": "PrivacyPolicy",
                                                        "operation": "OnClickQuitButton"}]}]}]},
     {"name": "Splash", "layer": "UI", "active": false,
      "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]}, {"type": "Image"}]}]},
  {"name": "PrivacyPolicy",
   "components": [{"type": "PrivacyPolicy", "loadTime": 2,
                   "PrivacyPnl": "/Canvas/PrivacyPanel", "SplashScreen": "/Canvas/Splash"}]}]})";

// Second in the list, so it is the scene that follows consent; one object is enough, since the
// tests look at the scene's name.
constexpr const char* kMenu = R"({"objects": [{"name": "Title"}]})";

class PrivacyFlow : public GameTest {
protected:
    // Clears an address left by the machine's environment or an earlier test, so that a test
    // starts without one.
    void SetUp() override { unsetenv("SWAMPJAW_PRIVACY_POLICY_URL"); }
    void Boot() { LoadScenes({{"Privacy", kPrivacy}, {"MainMenu", kMenu}}); }
};

TEST_F(PrivacyFlow, FirstRunShowsOnlyThePanelAndWaits) {
    Boot();
    Frames(1);
    EXPECT_TRUE(Active("/Canvas/PrivacyPanel"));
    EXPECT_FALSE(Active("/Canvas/Splash"));
    // Nothing may be scheduled yet: the timed move to the next scene has to wait for the button.
    EXPECT_FALSE(Get<PrivacyPolicy>("/PrivacyPolicy").IsInvoking());
    // Ten times the loadTime of 2, so a timer started without consent would have fired by now.
    Step(20);
    EXPECT_EQ(SceneName(), "Privacy");
}

TEST_F(PrivacyFlow, ContinueStoresConsentAndTheNextSceneFollowsAfterLoadTime) {
    Boot();
    Frames(1);
    ASSERT_TRUE(Press("/Canvas/PrivacyPanel/ContinueButton"));
    EXPECT_EQ(PrefInt("PolicyAgreed"), 1);
    EXPECT_TRUE(Active("/Canvas/Splash"));
    EXPECT_FALSE(Active("/Canvas/PrivacyPanel"));
    // 1.9 s falls short of the loadTime of 2 and the next 0.2 s brings the total to 2.1, which
    // pins the delay from both sides, counted from the press.
    Step(1.9);
    EXPECT_EQ(SceneName(), "Privacy");
    Step(0.2);
    EXPECT_EQ(SceneName(), "MainMenu");
}

TEST_F(PrivacyFlow, OnlyAStoredOneCountsAsConsent) {
    struct Case {
        int stored;
        bool splash;
    };
    // 2 and -1 are here because a plain non-zero check would take them for consent. The value is
    // stored ahead of Boot, since the first frame already shows which screen was chosen.
    for (const Case c : {Case{1, true}, Case{2, false}, Case{0, false}, Case{-1, false}}) {
        Prefs::SetInt("PolicyAgreed", c.stored);
        Restart();
        Boot();
        Frames(1);
        EXPECT_EQ(Active("/Canvas/Splash"), c.splash) << c.stored;
        EXPECT_EQ(Active("/Canvas/PrivacyPanel"), !c.splash) << c.stored;
        Step(2.1);
        EXPECT_EQ(SceneName(), c.splash ? "MainMenu" : "Privacy") << c.stored;
    }
}

TEST_F(PrivacyFlow, QuitAndPolicyButtonsGoToThePlatform) {
    setenv("SWAMPJAW_PRIVACY_POLICY_URL", "https://policies.example.org/swampjaw", 1);
    Boot();
    Frames(1);
    Press("/Canvas/PrivacyPanel/PolicyButton");
    // Comparing the whole list also proves that one press opens one address.
    EXPECT_EQ(host().urls, std::vector<std::string>{"https://policies.example.org/swampjaw"});
    Press("/Canvas/PrivacyPanel/QuitButton");
    EXPECT_EQ(host().quits, 1);
    unsetenv("SWAMPJAW_PRIVACY_POLICY_URL");
}

// When consent is stored and the consent scene is the last of the build list, the splash has
// nowhere to go: the load is refused with a log line and the screen stays.
TEST_F(PrivacyFlow, TheLastSceneHasNoNextToLoad) {
    Prefs::SetInt("PolicyAgreed", 1);
    LogCapture log;
    // Loaded without Boot, which would add the menu: the list holds index 0 alone, so the next
    // index, 1, does not exist.
    LoadScenes({{"Privacy", kPrivacy}});
    Step(2.1);
    EXPECT_EQ(SceneName(), "Privacy");
    EXPECT_TRUE(Active("/Canvas/Splash"));
    EXPECT_TRUE(log.Contains("build index 1"));
}

}  // namespace
// The shipped game on a first run: while the player has not agreed, no advert, banner or
// analytics service hears a word from it; the first request follows the agreement.
TEST_F(PrivacyFlow, NoServiceIsAskedAnythingBeforeConsent) {
    LoadShippedGame(SWAMPJAW_ASSETS_DIR);
    Step(30);
    EXPECT_TRUE(Active("/Canvas/PrivacyPanel"));
    // GoogleTest evaluates the streamed part when the check fails, so front() is reached with at
    // least one call in the list.
    EXPECT_TRUE(AdMediation::Calls().empty()) << AdMediation::Calls().front().name;
    EXPECT_TRUE(BannerAds::Calls().empty());
    EXPECT_TRUE(Analytics::Calls().empty());
    ASSERT_TRUE(Press("/Canvas/PrivacyPanel/ContinueButton"));
    // Has to outlast the loadTime in the shipped scene's data, not the 2 s of the scene above.
    Step(7);
    EXPECT_EQ(SceneName(), "MainMenu");
    EXPECT_FALSE(AdMediation::Calls().empty());
    EXPECT_FALSE(Analytics::Calls().empty());
}

}  // namespace sj::test
