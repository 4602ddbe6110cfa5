#include "platform/packages/scene_loader.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace sj {

static const bool registered = RegisterComponent<SceneLoader>("SceneLoader", [](auto& t) {
    t.Field("loadingScreen", &SceneLoader::loadingScreen);
    t.Field("progressBar", &SceneLoader::progressBar);
    t.Field("progressText", &SceneLoader::progressText);
    t.Field("minimumShowTime", &SceneLoader::minimumShowTime);
    t.Op("LoadScene", &SceneLoader::LoadScene);
});

void SceneLoader::Load(const std::string& sceneName) {
    for (SceneLoader* loader : FindObjectsOfType<SceneLoader>())
        if (loader->isActiveAndEnabled()) return loader->LoadScene(sceneName);
    SceneManager::LoadScene(sceneName);
}

void SceneLoader::LoadScene(const std::string& sceneName) {
    if (op_) {
        Log::Warning("SceneLoader: already loading \"" + loading_ + "\"; \"" + sceneName + "\" is ignored");
        return;
    }
    op_ = SceneManager::LoadSceneAsync(sceneName);
    if (!op_) return;  // not in the build list: SceneManager has said so
    op_->allowSceneActivation = false;
    loading_ = sceneName;
    shown_ = 0;
    shownProgress_ = 0;
    if (GameObject* screen = loadingScreen.get()) screen->SetActive(true);
    if (Image* bar = progressBar.get()) bar->SetFillAmount(0);
    if (Text* text = progressText.get()) text->text = "0%";
}

void SceneLoader::Update() {
    if (!op_) return;
    if (op_->isDone()) return;  // the switch happens at the end of this frame
    shown_ += Time::unscaledDeltaTime();
    if (op_->failed()) return Finish(true);
    const bool prepared = op_->progress() >= 0.9f;

    // The bar fills with the load (which reports 0.9 when ready) and with the minimum show time,
    // whichever is behind, so it never sits full while the screen is held back.
    const float minimum = std::isfinite(minimumShowTime) && minimumShowTime > 0 ? minimumShowTime : 0;
    const float loaded = Mathf::Clamp01(op_->progress() / 0.9f);
    const float held = minimum > 0 ? Mathf::Clamp01(shown_ / minimum) : 1;
    shownProgress_ = std::min(loaded, held);
    if (Image* bar = progressBar.get()) bar->SetFillAmount(shownProgress_);
    if (Text* text = progressText.get())
        text->text = std::to_string(static_cast<int>(std::floor(shownProgress_ * 100))) + "%";
    if (prepared && shown_ >= minimum) op_->allowSceneActivation = true;
}

void SceneLoader::Finish(bool failed) {
    if (failed) Log::Error("SceneLoader: \"" + loading_ + "\" couldn't be loaded; staying in this scene");
    op_.reset();
    if (GameObject* screen = loadingScreen.get()) screen->SetActive(false);
}

}  // namespace sj
