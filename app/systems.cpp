#include "app/systems.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/data/build_list.h"
#include "platform/data/check_scenes.h"
#include "platform/input/input_system.h"
#include "platform/nav/nav_system.h"
#include "platform/physics/physics_system.h"
#include "platform/ui/ui_system.h"

namespace sj {

void InstallSystems(Engine& engine, const Options& options) {
    engine.AddSystem(std::make_unique<InputSystem>(!options.headless));
    engine.AddSystem(std::make_unique<UiSystem>());
    PhysicsSystem::Of(engine);
    NavSystem::Of(engine);
}

bool LoadBuildList(const std::string& assetsDir, std::vector<SceneEntry>& entries, std::string& error) {
    std::vector<LoadError> errors;
    if (!ReadBuildList(SceneFiles::Directory(assetsDir), entries, errors)) {
        error = FormatErrors(errors);
        return false;
    }
    return true;
}

bool TakeScreenshot(Engine&, const std::string& path) {
    Log::Error("Cannot write " + path + ": this build has no renderer");
    return false;
}

int CheckAllScenes(const std::string& assetsDir) { return CheckScenes(assetsDir); }

}  // namespace sj
