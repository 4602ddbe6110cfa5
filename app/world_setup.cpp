#include "app/world_setup.h"

#include <chrono>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "app/stop_signal.h"
#include "app/systems.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace sj {
namespace {

constexpr double kFrame = 1.0 / 60.0;

}  // namespace

World::World(const Options& options, std::string assetsDir) : options_(options), assetsDir_(std::move(assetsDir)) {}

// Defined here, where Engine is a complete type, because unique_ptr needs that to delete it.
World::~World() = default;

bool World::Start() {
    EngineOptions eo;
    eo.seed = options_.seed;
    if (options_.headless)
        eo.host = std::make_unique<HeadlessHost>();
    else
        eo.host = std::make_unique<DesktopHost>();
    eo.screenWidth = options_.windowWidth;
    eo.screenHeight = options_.windowHeight;
    engine_ = std::make_unique<Engine>(std::move(eo));
    if (!InstallSystems(*engine_, options_)) return false;

    std::string error;
    std::vector<SceneEntry> list;
    if (!LoadBuildList(assetsDir_, list, error)) {
        Log::Error(error);
        return false;
    }
    engine_->SetBuildList(std::move(list));
    // Without a scene option, the first entry of the build list is loaded.
    int first = 0;
    if (!options_.scene.empty()) {
        first = engine_->BuildIndexOf(options_.scene);
        if (first < 0) {
            Log::Error("Scene \"" + options_.scene + "\" is not in the build list");
            return false;
        }
    }
    return engine_->LoadSceneNow(first);
}

bool KeepRunning(const Engine& engine) {
    return !engine.quitRequested() && !StopRequested() && engine.sceneLoadFailure().empty();
}

void World::RunFrames(int count) {
    for (int i = 0; i < count && KeepRunning(*engine_); ++i) engine_->Frame(kFrame);
}

#ifdef __EMSCRIPTEN__
// A browser draws between its animation frames: each of them calls here once, and the page's
// refresh rate paces the game. The loop never returns to the caller (the program's state lives
// on with the page); when the game quits the page is told.
void World::RunUntilQuit() {
    static double last = emscripten_get_now();
    emscripten_set_main_loop_arg(
        [](void* self) {
            Engine& engine = static_cast<World*>(self)->engine();
            const double now = emscripten_get_now();
            engine.Frame((now - last) / 1000.0);
            last = now;
            if (KeepRunning(engine)) return;
            emscripten_cancel_main_loop();
            EM_ASM({ if (Module.onGameQuit) Module.onGameQuit(); });
        },
        this, 0, true);
}
#else
void World::RunUntilQuit() {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (KeepRunning(*engine_)) {
        const auto now = Clock::now();
        const double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        engine_->Frame(dt);
        // Pace to the target frame rate (60 unless the game asks otherwise).
        const int fps = engine_->targetFrameRate > 0 ? engine_->targetFrameRate : 60;
        const auto next = now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
        std::this_thread::sleep_until(next);
    }
}
#endif

bool World::Screenshot(const std::string& path) { return TakeScreenshot(*engine_, path); }

}  // namespace sj
