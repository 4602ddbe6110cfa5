// The showcase at 1280x720 on whatever GL the machine has (here: Mesa llvmpipe, offscreen).
// Each iteration draws one frame and waits for it with glFinish. Reported per preset: frames
// per second, triangles (camera passes and shadow map) and draw calls per frame.
//   BM_ShowcaseScene  the scene file through the engine: one whole frame (behaviours, UI layout,
//                     building the frame from the components, drawing)
//   BM_ShowcaseFrame  the same world built as plain data and handed straight to the renderer
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "game/content/content.h"
#include "game/content/showcase.h"
#include "platform/core/engine.h"
#include "platform/data/scene_loader.h"
#include "platform/render/gpu_renderer.h"
#include "platform/render/quality_settings.h"
#include "platform/render/render_system.h"
#include "platform/render/window.h"

namespace {

void Report(benchmark::State& state, const sj::RenderStats& stats) {
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["triangles"] = stats.triangles;
    state.counters["shadow_tris"] = stats.shadowTriangles;
    state.counters["draw_calls"] = stats.drawCalls;
}

struct SceneStage {
    sj::Engine engine;
    sj::RenderSystem* render = nullptr;
};

SceneStage* GetSceneStage() {
    static SceneStage* stage = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        auto* s = new SceneStage();
        sj::RegisterGameContent();
        sj::WindowOptions w;
        w.title = "render bench", w.offscreen = true, w.vsync = false;
        std::string error;
        s->render = sj::RenderSystem::Install(s->engine, w, error);
        if (s->render) {
            const sj::PreparedScene scene = sj::PrepareScene(sj::SceneFiles::Directory(SWAMPJAW_ASSETS_DIR), "Showcase");
            if (scene.ok()) {
                scene.Build(s->engine);
            } else {
                error = scene.ErrorText();
                s->render = nullptr;
            }
        }
        if (!s->render) std::fprintf(stderr, "render bench (scene): %s\n", error.c_str());
        return s;
    }();
    return stage;
}

void BM_ShowcaseScene(benchmark::State& state) {
    SceneStage* s = GetSceneStage();
    if (!s->render) {
        state.SkipWithError("no GL context or no scene");
        return;
    }
    sj::QualitySettings::SetQualityLevel(static_cast<int>(state.range(0)));
    state.SetLabel(sj::QualitySettings::current().name);
    // One frame first, so targets and shadow maps of this preset exist before timing.
    s->engine.RunFrames(1, 1.0 / 60.0);
    s->render->window().Finish();
    for (auto _ : state) {
        s->engine.RunFrames(1, 1.0 / 60.0);
        s->render->window().Finish();
    }
    Report(state, s->render->stats());
}

struct FrameStage {
    std::unique_ptr<sj::Window> window;
    std::unique_ptr<sj::GpuRenderer> renderer;
    std::unique_ptr<sj::Showcase> showcase;
};

FrameStage* GetFrameStage() {
    static FrameStage* stage = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        auto* s = new FrameStage();
        std::string error;
        s->window = sj::Window::Open({1280, 720, "render bench", true, false, false}, error);
        if (s->window) s->renderer = sj::GpuRenderer::Create(error);
        if (s->renderer) s->showcase = sj::Showcase::Load(*s->renderer, 1, error);
        if (!s->showcase) std::fprintf(stderr, "render bench (frame): %s\n", error.c_str());
        return s;
    }();
    return stage;
}

void BM_ShowcaseFrame(benchmark::State& state) {
    FrameStage* s = GetFrameStage();
    if (!s->showcase) {
        state.SkipWithError("no GL context");
        return;
    }
    s->window->MakeCurrent();  // the scene stage has a context of its own
    const sj::QualityPreset& preset = sj::GetQualityPreset(static_cast<int>(state.range(0)));
    state.SetLabel(preset.name);
    s->renderer->SetQuality(preset);
    int w = 0, h = 0;
    s->window->DrawableSize(w, h);
    float time = 2.0f;
    s->renderer->Render(s->showcase->Frame(time, w, h), w, h);
    s->window->Finish();
    for (auto _ : state) {
        time += 1.0f / 60.0f;
        s->renderer->Render(s->showcase->Frame(time, w, h), w, h);
        s->window->Finish();
        s->window->Present();
    }
    Report(state, s->renderer->Stats());
}

}  // namespace

BENCHMARK(BM_ShowcaseScene)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_ShowcaseFrame)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK_MAIN();
