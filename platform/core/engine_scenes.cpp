// Scenes: the build list, requests to switch, and the switch itself.
#include "platform/core/engine.h"

#include <algorithm>

#include "platform/core/log.h"

namespace sj {

void Engine::SetBuildList(std::vector<SceneEntry> list) { buildList_ = std::move(list); }

// Gives the first entry if names repeat, and -1 if none matches, which InBuildList then refuses.
int Engine::BuildIndexOf(const std::string& name) const {
    for (std::size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i].name == name) return static_cast<int>(i);
    return -1;
}

// The request methods check here first, since Prepare indexes the list without a check.
bool Engine::InBuildList(int buildIndex) const {
    if (buildIndex >= 0 && buildIndex < static_cast<int>(buildList_.size())) return true;
    Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: the build list has " +
               std::to_string(buildList_.size()) + " scenes");
    return false;
}

// An empty builder means failure. Callers prepare before they switch, so a scene that cannot load
// leaves the current one untouched.
SceneBuilder Engine::Prepare(int buildIndex) const {
    const SceneEntry& entry = buildList_[static_cast<std::size_t>(buildIndex)];
    std::string error;
    SceneBuilder builder = entry.prepare(error);
    if (!builder) {
        sceneLoadFailure_ = "Scene \"" + entry.name + "\" couldn't be loaded: " + error;
        Log::Error(sceneLoadFailure_);
    }
    return builder;
}

// Only records the index for RunSceneRequests; a later request before then replaces it.
bool Engine::RequestScene(int buildIndex) {
    if (!InBuildList(buildIndex)) return false;
    pendingScene_ = buildIndex;
    return true;
}

std::shared_ptr<AsyncOperation> Engine::RequestSceneAsync(int buildIndex) {
    if (!InBuildList(buildIndex)) return nullptr;
    asyncLoad_ = std::make_unique<AsyncLoad>(AsyncLoad{buildIndex, std::make_shared<AsyncOperation>(), nullptr, false});
    return asyncLoad_->op;
}

// Switches within the call and frees the old scene's objects, so a behaviour of that scene must
// not call it from its own callback.
bool Engine::LoadSceneNow(int buildIndex) {
    if (!InBuildList(buildIndex)) return false;
    const SceneBuilder builder = Prepare(buildIndex);
    if (!builder) return false;
    SwitchScene(buildIndex, builder);
    // Carries out removals that fell due while the new scene was built and woken.
    RunRemovals();
    CollectGarbage();
    return true;
}

// At the end of the frame: an asynchronous load prepares, then switches once allowed; a plain
// request switches at once.
void Engine::RunSceneRequests() {
    if (asyncLoad_) {
        AsyncLoad& a = *asyncLoad_;
        // Preparing and switching take separate calls, so even a load that may activate at once
        // needs two. Progress stands at 0.9 in between.
        if (!a.prepared) {
            a.builder = Prepare(a.buildIndex);
            a.prepared = true;
            if (!a.builder) {
                a.op->failed_ = true;
                asyncLoad_.reset();
            } else {
                a.op->progress_ = 0.9f;
            }
        } else if (a.op->allowSceneActivation) {
            // Moved out first, so an asynchronous load requested by the new scene's callbacks is
            // stored afresh and not wiped out here.
            const auto load = std::move(asyncLoad_);
            SwitchScene(load->buildIndex, load->builder);
            load->op->progress_ = 1.0f;
            load->op->isDone_ = true;
        }
    }
    if (pendingScene_ >= 0) {
        // Cleared before the switch, so a request made during it is kept for the next call. When
        // both kinds are ready, the plain request switches last and its scene stays.
        const int index = std::exchange(pendingScene_, -1);
        if (const SceneBuilder builder = Prepare(index)) SwitchScene(index, builder);
    }
}

void Engine::SwitchScene(int buildIndex, SceneBuilder builder) {
    ForEachSystem([&](EngineSystem& s) { s.SceneUnloading(); });
    // Everything the old scene made goes; objects marked to survive stay, with their children.
    DestroyRoots(true);
    std::erase_if(removals_, [](const Removal& r) { return !r.target; });
    CollectGarbage();
    // Set after the old scene's OnDestroy calls and before the build, so each side sees its own
    // scene as active.
    activeScene_ = {buildList_[static_cast<std::size_t>(buildIndex)].name, buildIndex};
    // The builder's objects wake together once all exist, so an Awake can find any of them.
    BeginConstruction();
    builder(*this);
    EndConstruction();
    Log::Info("Loaded scene " + activeScene_.name);
    ForEachSystem([&](EngineSystem& s) { s.SceneLoaded(); });
}

}  // namespace sj
