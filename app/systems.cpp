#include "app/systems.h"

#include <cstdlib>

#include "app/ad_screen.h"
#include "app/prefs_saver.h"
#include "app/save_notice.h"
#include "game/content/content.h"
#include "platform/anim/animation_system.h"
#include "platform/audio/audio_system.h"
#include "platform/core/clock.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/data/build_list.h"
#include "platform/data/check_scenes.h"
#include "platform/input/input_system.h"
#include "platform/nav/nav_system.h"
#include "platform/physics/physics_system.h"
#include "platform/render/render_system.h"
#include "platform/services/ads_mode.h"
#include "platform/ui/ui_system.h"

namespace sj {

void RegisterAssets() {
    static const bool once = [] {
        RegisterGameContent();
        return true;
    }();
    (void)once;
}

bool InstallSystems(Engine& engine, const Options& options) {
    RegisterAssets();
    // Headless, sound goes to SDL's dummy driver, as it would on a machine without a sound card.
    if (options.headless) setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The renderer comes first: an offscreen window must be asked for before SDL's video starts.
    RenderSystem* render = nullptr;
    if (!options.headless || !options.screenshot.empty()) {
        std::string error;
        WindowOptions w;
        w.width = options.windowWidth;
        w.height = options.windowHeight;
        w.offscreen = options.headless;
        render = RenderSystem::Install(engine, w, error);
        // A window nobody can see would run forever with nothing shown.
        if (!render && !options.headless) {
            Log::Error("Cannot open a window (" + error + "); run with --headless where there is no display");
            return false;
        }
        if (!render) Log::Warning("No renderer (" + error + "): no screenshot can be taken");
        // Without a window nobody sees the frames in between: only the screenshot is drawn.
        if (render && options.headless) render->SetDrawEveryFrame(false);
    }
    const bool windowed = render && !options.headless;
    // A replay's window shows the run; its input comes from the replay alone.
    auto& input = engine.AddSystem(std::make_unique<InputSystem>(windowed && options.replay.empty()));
    if (windowed)
        input.SetSdlEventHandler([render, &engine](const void* event) {
            if (!render->window().HandleEvent(event)) engine.RequestQuit();
        });
    UiSystem::Of(engine);
    PhysicsSystem::Of(engine);
    NavSystem::Of(engine);
    AnimationSystem::Of(engine);
    AudioSystem::Of(engine);
    // The advert stand-ins answer as --ads says, with the run's seed for their flaky dice.
    if (const auto mode = ParseAdsMode(options.adsMode.empty() ? "filled" : options.adsMode)) Ads::SetMode(*mode);
    Ads::SetSeed(options.seed);
    if (options.clock) Clock::Pin(*options.clock);
    engine.AddSystem(std::make_unique<PrefsSaver>());
    // A player in a window sees the adverts and banners; headless, adverts close by themselves.
    if (windowed || options.replayWindowed) InstallAdScreen(engine);
    if (windowed || options.replayWindowed) InstallSaveNotice(engine);
    return true;
}

bool LoadBuildList(const std::string& assetsDir, std::vector<SceneEntry>& entries, std::string& error) {
    std::vector<LoadError> errors;
    if (!ReadBuildList(SceneFiles::Directory(assetsDir), entries, errors)) {
        error = FormatErrors(errors);
        return false;
    }
    return true;
}

bool TakeScreenshot(Engine& engine, const std::string& path) {
    RenderSystem* render = RenderSystem::Find(engine);
    std::string error;
    if (!render) {
        error = "there is no renderer (no display or no GL 3.3)";
    } else if (render->Screenshot(path, error)) {
        Log::Info("Screenshot written to " + path);
        return true;
    }
    Log::Error("Cannot write the screenshot " + path + ": " + error);
    return false;
}

int CheckAllScenes(const std::string& assetsDir) {
    RegisterAssets();  // scenes may name the engine's and the game's assets
    return CheckScenes(assetsDir);
}

}  // namespace sj
