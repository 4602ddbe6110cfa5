/*
 * Turns scene names into build indexes and hands each load to the current engine as a request. A
 * name the build list lacks is logged and goes no further; an index is passed on as given.
 */
#include "platform/core/scene_manager.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace sj {

static void Unknown(const std::string& name) {
    Log::Error("Scene \"" + name + "\" couldn't be loaded: it is not in the build list");
}

void SceneManager::LoadScene(const std::string& name) {
    Engine& e = Engine::Current();
    const int index = e.BuildIndexOf(name);
    if (index < 0) return Unknown(name);
    e.RequestScene(index);
}

void SceneManager::LoadScene(int buildIndex) { Engine::Current().RequestScene(buildIndex); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    Engine& e = Engine::Current();
    const int index = e.BuildIndexOf(name);
    // No operation exists for an unknown name, so callers must test the result before reading its
    // progress.
    if (index < 0) {
        Unknown(name);
        return nullptr;
    }
    return e.RequestSceneAsync(index);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    return Engine::Current().RequestSceneAsync(buildIndex);
}

Scene SceneManager::GetActiveScene() { return Engine::Current().activeScene(); }
int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(Engine::Current().buildList().size()); }

}  // namespace sj
