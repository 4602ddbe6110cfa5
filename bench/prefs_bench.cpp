// Cost of a preference write: a changed value (one durable transaction, synchronous=FULL) and
// a write of the value already held (no I/O at all). The store lives in a scratch directory
// under $TMPDIR (or /tmp): the figures depend on that disk's fsync.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/prefs/prefs.h"

namespace {

class ScratchStore {
public:
    ScratchStore() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/sj_prefs_bench_XXXXXX";
        if (mkdtemp(pattern.data())) dir_ = pattern;
        ok_ = !dir_.empty() && sj::Prefs::Open(dir_ + "/prefs.db");
    }
    ~ScratchStore() {
        sj::Prefs::Close();
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    bool ok() const { return ok_; }

private:
    std::string dir_;
    bool ok_ = false;
};

void BM_DistinctIntWrites(benchmark::State& state) {
    ScratchStore store;
    if (!store.ok()) return state.SkipWithError("cannot open a scratch store");
    int value = 0;
    for (auto _ : state) sj::Prefs::SetInt("Cash", ++value);
    state.SetItemsProcessed(state.iterations());
    state.counters["disk_writes"] = static_cast<double>(sj::Prefs::Stats().diskWrites);
}
BENCHMARK(BM_DistinctIntWrites)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_DistinctTextWrites(benchmark::State& state) {
    ScratchStore store;
    if (!store.ok()) return state.SkipWithError("cannot open a scratch store");
    int value = 0;
    for (auto _ : state) sj::Prefs::SetString("sysString", std::to_string(++value));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DistinctTextWrites)->Unit(benchmark::kMicrosecond)->UseRealTime();

// What a screen that writes its slider value every frame costs.
void BM_SameValueWrites(benchmark::State& state) {
    ScratchStore store;
    if (!store.ok()) return state.SkipWithError("cannot open a scratch store");
    sj::Prefs::SetFloat("Music", 0.75f);
    for (auto _ : state) sj::Prefs::SetFloat("Music", 0.75f);
    state.SetItemsProcessed(state.iterations());
    state.counters["disk_writes"] = static_cast<double>(sj::Prefs::Stats().diskWrites);
}
BENCHMARK(BM_SameValueWrites);

void BM_Reads(benchmark::State& state) {
    ScratchStore store;
    if (!store.ok()) return state.SkipWithError("cannot open a scratch store");
    sj::Prefs::SetInt("UnlockedLevels0", 4);
    for (auto _ : state) benchmark::DoNotOptimize(sj::Prefs::GetInt("UnlockedLevels0"));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Reads);

}  // namespace

BENCHMARK_MAIN();
