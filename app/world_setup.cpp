#include "app/world_setup.h"

#include <chrono>
#include <csignal>
#include <thread>

#include "app/systems.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace sj {
namespace {

volatile std::sig_atomic_t stopRequested = 0;
void OnSignal(int) { stopRequested = 1; }

constexpr double kFrame = 1.0 / 60.0;

}  // namespace

World::World(const Options& options, std::string assetsDir) : options_(options), assetsDir_(std::move(assetsDir)) {}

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
    InstallSystems(*engine_, options_);

    std::string error;
    std::vector<SceneEntry> list;
    if (!LoadBuildList(assetsDir_, list, error)) {
        Log::Error(error);
        return false;
    }
    engine_->SetBuildList(std::move(list));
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

void World::RunFrames(int count) { engine_->RunFrames(count, kFrame); }

void World::RunUntilQuit() {
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!engine_->quitRequested() && !stopRequested) {
        const auto now = Clock::now();
        const double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        engine_->Frame(dt);
        // Pace to the target frame rate (60 unless the game asks otherwise).
        const int fps = engine_->targetFrameRate > 0 ? engine_->targetFrameRate : 60;
        const auto next = now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
        std::this_thread::sleep_until(next);
    }
    if (stopRequested) Log::Info("Stopped");
}

bool World::Screenshot(const std::string& path) { return TakeScreenshot(*engine_, path); }

}  // namespace sj
