#pragma once
// The first screen: asks once for consent to the privacy policy, then every later start shows
// a splash and moves on to the next scene in build order.
#include <string>

#include "platform/core/behaviour.h"

namespace sj {

class GameObject;

class PrivacyPolicy : public Behaviour {
public:
    // Scene data may set it; the "privacy_policy_url" setting, when present, wins.
    std::string PrivacyPolicyLink;
    Ref<GameObject> PrivacyPnl;
    Ref<GameObject> SplashScreen;
    float loadTime = 5.0f;

    void Awake() override;
    void Start() override;

    void OnClickContinueButton();
    void OnClickQuitButton();
    void OnClickPrivayButton();
    void LoadNextScene();

private:
    void ShowSplashAndWait();
};

}  // namespace sj
