#include "game/menus/privacy_policy.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/class_wide.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs.h"

namespace sj {
namespace {

// The consent scene built in code: a panel, a splash and the component; then a menu scene.
class PrivacyFlow : public ::testing::Test {
protected:
    void SetUp() override {
        Prefs::Close();  // a fresh store in memory
        ClassWideBase::ResetAll();
        unsetenv("SWAMPJAW_PRIVACY_POLICY_URL");
    }
    void Boot() {
        auto h = std::make_unique<RecordingHost>();
        host = h.get();
        engine = std::make_unique<Engine>(EngineOptions{.seed = 1, .host = std::move(h)});
        auto privacy = [](std::string&) -> SceneBuilder {
            return [](Engine&) {
                GameObject& panel = GameObject::Create("PrivacyPanel");
                GameObject& splash = GameObject::Create("Splash");
                panel.SetActive(false);
                splash.SetActive(false);
                PrivacyPolicy& p = GameObject::Create("Privacy").AddComponent<PrivacyPolicy>();
                p.PrivacyPnl = Ref<GameObject>(&panel);
                p.SplashScreen = Ref<GameObject>(&splash);
            };
        };
        auto menu = [](std::string&) -> SceneBuilder { return [](Engine&) { GameObject::Create("Title"); }; };
        engine->SetBuildList({{"Privacy", privacy}, {"MainMenu", menu}});
        ASSERT_TRUE(engine->LoadSceneNow(0));
        policy = FindObjectOfType<PrivacyPolicy>();
    }
    void Seconds(double s) { engine->RunFrames(static_cast<int>(s * 50 + 0.5), 0.02); }
    bool Active(const char* name) {
        for (GameObject* o : engine->Objects(true))
            if (o->name() == name) return o->activeInHierarchy();
        return false;
    }
    std::string Scene() const { return engine->activeScene().name; }

    std::unique_ptr<Engine> engine;
    RecordingHost* host = nullptr;
    PrivacyPolicy* policy = nullptr;
};

TEST_F(PrivacyFlow, FirstRunShowsOnlyThePanelAndWaits) {
    Boot();
    Seconds(0.02);
    EXPECT_TRUE(Active("PrivacyPanel"));
    EXPECT_FALSE(Active("Splash"));
    EXPECT_FALSE(policy->IsInvoking());
    Seconds(20);
    EXPECT_EQ(Scene(), "Privacy");
}

TEST_F(PrivacyFlow, ContinueStoresConsentAndTheNextSceneFollowsAfterLoadTime) {
    Boot();
    Seconds(0.02);
    policy->loadTime = 2;
    policy->OnClickContinueButton();
    EXPECT_EQ(Prefs::GetInt("PolicyAgreed"), 1);
    EXPECT_TRUE(Active("Splash"));
    EXPECT_FALSE(Active("PrivacyPanel"));
    Seconds(1.9);
    EXPECT_EQ(Scene(), "Privacy");
    Seconds(0.2);
    EXPECT_EQ(Scene(), "MainMenu");
}

TEST_F(PrivacyFlow, OnlyAStoredOneCountsAsConsent) {
    struct Case {
        int stored;
        bool splash;
    };
    for (const Case c : {Case{1, true}, Case{2, false}, Case{0, false}, Case{-1, false}}) {
        engine.reset();
        Prefs::SetInt("PolicyAgreed", c.stored);
        Boot();
        Seconds(0.02);
        EXPECT_EQ(Active("Splash"), c.splash) << c.stored;
        EXPECT_EQ(Active("PrivacyPanel"), !c.splash) << c.stored;
        Seconds(5.1);
        EXPECT_EQ(Scene(), c.splash ? "MainMenu" : "Privacy") << c.stored;
    }
}

TEST_F(PrivacyFlow, QuitAndPolicyButtonsGoToThePlatform) {
    setenv("SWAMPJAW_PRIVACY_POLICY_URL", "https://policies.example.org/swampjaw", 1);
    Boot();
    policy->OnClickPrivayButton();
    EXPECT_EQ(host->urls, std::vector<std::string>{"https://policies.example.org/swampjaw"});
    policy->OnClickQuitButton();
    EXPECT_EQ(host->quits, 1);
}

TEST_F(PrivacyFlow, TheLastSceneHasNoNextToLoad) {
    Boot();
    LogCapture log;
    engine->LoadSceneNow(1);
    SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex + 1);
    Seconds(0.02);
    EXPECT_EQ(Scene(), "MainMenu");
    EXPECT_TRUE(log.Contains("build index 2"));
}

}  // namespace
}  // namespace sj
