/*
 * Gates the first scene on a stored consent flag. Start either shows the consent panel or, when
 * the flag is already 1, goes straight to the splash. Continuing from the panel joins the same
 * splash path and stores the flag, and a delayed call then loads the next scene.
 */
#include "game/menus/privacy_policy.h"

#include "game/common/pref_keys.h"
#include "platform/core/application.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/prefs/prefs.h"
#include "platform/services/settings.h"

namespace sj {

static const bool registered = RegisterComponent<PrivacyPolicy>("PrivacyPolicy", [](auto& t) {
    t.Field("PrivacyPolicyLink", &PrivacyPolicy::PrivacyPolicyLink);
    t.Field("PrivacyPnl", &PrivacyPolicy::PrivacyPnl).Required();
    t.Field("SplashScreen", &PrivacyPolicy::SplashScreen).Required();
    t.Field("loadTime", &PrivacyPolicy::loadTime);
    t.Op("OnClickContinueButton", &PrivacyPolicy::OnClickContinueButton);
    t.Op("OnClickQuitButton", &PrivacyPolicy::OnClickQuitButton);
    t.Op("OnClickPrivayButton", &PrivacyPolicy::OnClickPrivayButton);
    t.Op("LoadNextScene", &PrivacyPolicy::LoadNextScene);
});

// The scene's own link is passed as the fallback, so it survives when the setting is absent.
void PrivacyPolicy::Awake() { PrivacyPolicyLink = Settings::Get("privacy_policy_url", PrivacyPolicyLink); }

void PrivacyPolicy::Start() {
    if (Prefs::GetInt(keys::PolicyAgreed, 0) == 1)
        ShowSplashAndWait();
    else
        PrivacyPnl->SetActive(true);
}

void PrivacyPolicy::OnClickContinueButton() {
    ShowSplashAndWait();
    Prefs::SetInt(keys::PolicyAgreed, 1);
}

void PrivacyPolicy::OnClickQuitButton() { Application::Quit(); }

void PrivacyPolicy::OnClickPrivayButton() { Application::OpenURL(PrivacyPolicyLink); }

// Relies on build order: from index 0 this loads index 1, so another scene has to follow this one.
void PrivacyPolicy::LoadNextScene() { SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex + 1); }

void PrivacyPolicy::ShowSplashAndWait() {
    SplashScreen->SetActive(true);
    PrivacyPnl->SetActive(false);
    // The wait starts once the splash is up, and lasts loadTime seconds, 5 unless the scene sets
    // it.
    Invoke(&PrivacyPolicy::LoadNextScene, loadTime);
}

}  // namespace sj
