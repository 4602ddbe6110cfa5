// A frame of the engine with many objects carrying one trivial behaviour each.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/engine.h"

namespace {

class Spin : public sj::Behaviour {
public:
    int ticks = 0;
    void Update() override { ++ticks; }
};

void BM_FrameOfTrivialBehaviours(benchmark::State& state) {
    sj::Engine engine;
    const auto n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) sj::GameObject::Create("o").AddComponent<Spin>();
    engine.Frame(1.0 / 60);  // everything has started
    for (auto _ : state) engine.Frame(1.0 / 60);
    state.counters["ns_per_object"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameOfTrivialBehaviours)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The floor: as many plain heap objects, their virtual Update called straight from a vector.
class Plain {
public:
    virtual ~Plain() = default;
    virtual void Update() { ++ticks; }
    int ticks = 0;
};

void BM_FloorVirtualCalls(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<Plain>> objects;
    for (int i = 0; i < n; ++i) objects.push_back(std::make_unique<Plain>());
    for (auto _ : state) {
        for (const auto& o : objects) o->Update();
        benchmark::ClobberMemory();
    }
    state.counters["ns_per_object"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FloorVirtualCalls)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The same frame while a delayed removal waits (a corpse that goes in a minute, as games do).
void BM_FrameWithRemovalWaiting(benchmark::State& state) {
    sj::Engine engine;
    const auto n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) sj::GameObject::Create("o").AddComponent<Spin>();
    sj::Destroy(sj::GameObject::Create("later"), 1e6f);
    engine.Frame(1.0 / 60);
    for (auto _ : state) engine.Frame(1.0 / 60);
    state.counters["ns_per_object"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithRemovalWaiting)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Making and destroying objects every frame, as spawners and bullets do.
void BM_CreateAndDestroy(benchmark::State& state) {
    sj::Engine engine;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) sj::Destroy(sj::GameObject::Create("o").AddComponent<Spin>().gameObject());
        engine.Frame(1.0 / 60);
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_CreateAndDestroy)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
