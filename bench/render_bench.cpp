// The showcase at 1280x720 on whatever GL the machine has (here: Mesa llvmpipe, offscreen).
// Each iteration draws one frame and waits for it with glFinish. Reported per preset: frames
// per second, triangles (camera passes and shadow map) and draw calls per frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "platform/render/gpu_renderer.h"
#include "platform/render/showcase.h"
#include "platform/render/window.h"

namespace {

struct Stage {
    std::unique_ptr<sj::Window> window;
    std::unique_ptr<sj::GpuRenderer> renderer;
    std::unique_ptr<sj::Showcase> showcase;
};

Stage* GetStage() {
    static Stage* stage = [] {
        auto* s = new Stage();
        std::string error;
        s->window = sj::Window::Open({1280, 720, "render bench", true, false, false}, error);
        if (s->window) s->renderer = sj::GpuRenderer::Create(error);
        if (s->renderer) s->showcase = sj::Showcase::Load(*s->renderer, 1, error);
        if (!s->showcase) std::fprintf(stderr, "render bench: %s\n", error.c_str());
        return s;
    }();
    return stage;
}

void BM_Showcase(benchmark::State& state) {
    Stage* s = GetStage();
    if (!s->showcase) {
        state.SkipWithError("no GL context");
        return;
    }
    const sj::QualityPreset& preset = sj::GetQualityPreset(static_cast<int>(state.range(0)));
    state.SetLabel(preset.name);
    s->renderer->SetQuality(preset);
    int w = 0, h = 0;
    s->window->DrawableSize(w, h);
    float time = 2.0f;
    // One frame first, so targets and shadow maps of this preset exist before timing.
    s->renderer->Render(s->showcase->Frame(time, w, h), w, h);
    s->window->Finish();
    for (auto _ : state) {
        time += 1.0f / 60.0f;
        s->renderer->Render(s->showcase->Frame(time, w, h), w, h);
        s->window->Finish();
        s->window->Present();
    }
    const sj::RenderStats& stats = s->renderer->Stats();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["triangles"] = stats.triangles;
    state.counters["shadow_tris"] = stats.shadowTriangles;
    state.counters["draw_calls"] = stats.drawCalls;
}

}  // namespace

BENCHMARK(BM_Showcase)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK_MAIN();
