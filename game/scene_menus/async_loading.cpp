#include "game/scene_menus/async_loading.h"

#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/core/text_format.h"
#include "platform/core/time.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace sj {

static const bool registered = RegisterComponent<Async_Loading>("Async_Loading", [](auto& t) {
    t.Field("loadingSlider", &Async_Loading::loadingSlider).Required();
    t.Field("loadingText", &Async_Loading::loadingText).Required();
    t.Op("loadButton", &Async_Loading::loadButton);
    t.Op("LoadAsynchronously", &Async_Loading::LoadAsynchronously);
});

void Async_Loading::Start() { StartRoutine(&Async_Loading::LoadAsynchronously); }

void Async_Loading::loadButton() { StartRoutine(&Async_Loading::LoadAsynchronously); }

Routine Async_Loading::LoadAsynchronously() {
    co_await NextFrame();
    const std::string name = scenename;
    Log::Info("name :" + name);
    const std::shared_ptr<AsyncOperation> load = SceneManager::LoadSceneAsync(name);
    if (!load) co_return;  // not in the build list: the engine has said so
    load->allowSceneActivation = false;
    Log::Info("Pro :" + FormatFloat(load->progress()));
    while (!load->isDone() && !load->failed()) {
        // The bar, not the load, sets the pace: full after one second of game time.
        loadingSlider->SetFillAmount(loadingSlider->fillAmount() + Time::deltaTime() * 0.5f * 2);
        loadingText->text = FormatWhole(loadingSlider->fillAmount() * 100) + "%";
        // The image holds its fill at 1, so a full bar compares equal.
        if (load->progress() >= 0.9f && loadingSlider->fillAmount() == 1) load->allowSceneActivation = true;
        co_await NextFrame();
    }
}

}  // namespace sj
