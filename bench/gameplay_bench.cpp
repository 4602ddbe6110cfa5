// The play scene as the program runs it: assets/scenes/GamePlay.json through the build list, the
// program's systems, level 2 of the first mode (people and animals to hunt), the autopilot
// playing through the joystick. When the level is won it is started again (untimed).
//   BM_GamePlayFrame        one headless frame at 1/60 s: behaviours, physics, navigation,
//                           animation, UI layout, audio — everything but drawing
//   BM_GamePlayPhysicsNav   the floor under it: the same scene's physics step (0.02 s, with its
//                           contact notifications) and navigation step, nothing else
//   BM_GamePlayWindowed/N   a whole frame drawn at 1280x720 on the machine's GL (here Mesa
//                           llvmpipe, offscreen) at quality preset N, waiting for it with glFinish
//   BM_GamePlayCrowd/N      the headless frame with N more characters spread over the sand:
//                           people who flee when alarmed (half), grazing wildlife (four in ten)
//                           and enemy animals (one in ten, kept away from the player), copied
//                           from the scene's own templates; BM_GamePlayCrowdFloor/N the physics
//                           and navigation steps of that same world. The difference to
//                           BM_GamePlayFrame, over N, is the cost of one character.
//   BM_GamePlayBusiestLevel/R the windowed frame at 1280x720 on the default preset in the level
//                           of the campaign with the most characters at its start (found by
//                           loading each one), the autopilot hunting; R 0 on the beach, R 1 in
//                           the swamp (/World/Swamp); the goal is 60 fps.
// Every benchmark starts from a running level (loaded again, as the Restart button does, when the
// one before it ended or stopped the game) and fails when the game stood still while it was
// measured. Windowed ones give frames per second (which depends on software GL's share of the
// machine) beside the main thread's CPU time a frame ("cpu_ms", which depends far less on it).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/autopilot.h"
#include "app/options.h"
#include "app/systems.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "game/level/game_manager_mine.h"
#include "game/common/pref_keys.h"
#include "game/level/time_controller.h"
#include "game/npc/npc_health_manager.h"
#include "game/npc/controller.h"
#include "platform/data/template_store.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_system.h"
#include "platform/physics/physics_system.h"
#include "platform/prefs/prefs.h"
#include "platform/render/quality_settings.h"
#include "platform/render/render_system.h"
#include "platform/render/window.h"
#include "platform/ui/ui_script.h"

namespace sj {
namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Stage {
    Engine engine;
    Autopilot pilot;
    RenderSystem* render = nullptr;
    int defaultQuality = QualitySettings::GetQualityLevel();  // the preset a first run plays at
    std::string error;

    // Which level the next Start plays.
    void Choose(int mode, int level) {
        Prefs::SetInt(keys::Mode, mode);
        Prefs::SetInt(keys::CurrentLevel, level);
        Prefs::SetInt(keys::UnlockedLevels(mode), level);
    }
    bool Start() {
        std::string failure;
        // Every way into the play scene leaves the game running (a won level stops it).
        Time::SetTimeScale(1);
        if (!engine.LoadSceneNow(engine.BuildIndexOf("GamePlay"))) return Fail("GamePlay does not load");
        engine.RunFrames(2, kFrame);
        GameObject* close = GameObject::Find("HUD/MissionPanel/Close");
        if (!close || !UiPress(*close, failure)) return Fail("no mission close button: " + failure);
        engine.RunFrames(1, kFrame);
        // The controls card comes once a run, after the first mission text.
        GameObject* tutorial = GameObject::Find("HUD/ControlsTutorial");
        if (tutorial && tutorial->activeInHierarchy()) {
            GameObject* ok = GameObject::Find("HUD/ControlsTutorial/Close");
            if (!ok || !UiPress(*ok, failure)) return Fail("no controls tutorial close button: " + failure);
        }
        pilot.SetGoal(Autopilot::Goal::Hunt);
        engine.RunFrames(2, kFrame);
        if (!Running())
            return Fail("mode " + std::to_string(Prefs::GetInt(keys::Mode)) + " level " +
                        std::to_string(Prefs::GetInt(keys::CurrentLevel)) + " does not start running");
        return true;
    }
    bool Won() const {
        const GameObject* panel = GameObject::Find("HUD/SuccessPanel");
        return panel && panel->activeInHierarchy();
    }
    // Play goes on: the level has begun, nothing stopped the game, the level is not over.
    bool Running() const {
        GameManager_Mine* gm = GameManager_Mine::instance.get().get();
        return Time::timeScale() > 0 && gm && gm->HasStarted() && gm->Progress < gm->StageCount() && !Won();
    }
    // Starts the level again when it is not running (outside the timing of `state`).
    bool KeepPlaying(benchmark::State& state) {
        if (Running()) return true;
        state.PauseTiming();
        ++restarts;
        const bool ok = Start();
        state.ResumeTiming();
        return ok;
    }
    int restarts = 0;
    void Frame() {
        pilot.Drive(engine);
        engine.Frame(kFrame);
    }
    bool Fail(const std::string& why) {
        error = why;
        return false;
    }
};

Stage* GetStage() {
    static Stage* stage = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        auto* s = new Stage();
        const std::string prefs = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                                  "/swampjaw_gameplay_bench.db";
        std::remove(prefs.c_str());
        Prefs::Open(prefs);
        s->Choose(0, 2);
        Options options;
        options.headless = true;
        options.screenshot = "(bench)";  // asks for the offscreen renderer
        InstallSystems(s->engine, options);
        s->render = RenderSystem::Find(s->engine);
        std::vector<SceneEntry> entries;
        if (!LoadBuildList(SWAMPJAW_ASSETS_DIR, entries, s->error)) return s;
        s->engine.SetBuildList(std::move(entries));
        if (!s->Start()) std::fprintf(stderr, "gameplay bench: %s\n", s->error.c_str());
        return s;
    }();
    return stage;
}

// Main-thread CPU time, seconds.
double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Game time measured by a benchmark: at its end, whether the game ran all along.
class RunCheck {
public:
    explicit RunCheck(Stage& s) : s_(s), frame_(s.engine.time().frameCount), cpu_(CpuSeconds()) {}
    // Fails the benchmark unless every frame it ran moved the game on; adds the counters.
    void Finish(benchmark::State& state, bool windowed = false) {
        const auto frames = s_.engine.time().frameCount - frame_;
        state.counters["objects"] = static_cast<double>(s_.engine.Objects(false).size());
        state.counters["restarts"] = s_.restarts;
        if (windowed && frames > 0)
            state.counters["cpu_ms"] = (CpuSeconds() - cpu_) * 1000 / static_cast<double>(frames);
        if (!s_.Running()) state.SkipWithError("the game stopped while it was measured");
    }

private:
    Stage& s_;
    std::int64_t frame_;
    double cpu_;
};

// Runs `frame` once per iteration on a running level; one that ends or stops the game is
// started again outside the timing.
template <class F>
void Play(benchmark::State& state, Stage& s, F frame, bool windowed = false) {
    s.restarts = 0;
    if (!s.KeepPlaying(state)) return state.SkipWithError(s.error.c_str());
    RunCheck check(s);
    for (auto _ : state) {
        frame();
        if (!s.KeepPlaying(state)) return state.SkipWithError(s.error.c_str());
    }
    check.Finish(state, windowed);
}

// Plays drawn frames in the window, each finished by the GL driver, and gives them as fps.
void PlayWindowed(benchmark::State& state, Stage& s) {
    s.render->SetDrawEveryFrame(true);
    Play(
        state, s,
        [&] {
            s.Frame();
            s.render->window().Finish();
        },
        true);
    s.render->SetDrawEveryFrame(false);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_GamePlayFrame(benchmark::State& state) {
    Stage* s = GetStage();
    if (!s->error.empty()) return state.SkipWithError(s->error.c_str());
    if (s->render) s->render->SetDrawEveryFrame(false);
    Play(state, *s, [&] { s->Frame(); });
}

void BM_GamePlayPhysicsNav(benchmark::State& state) {
    Stage* s = GetStage();
    if (!s->error.empty()) return state.SkipWithError(s->error.c_str());
    PhysicsSystem& physics = PhysicsSystem::Of(s->engine);
    NavSystem& nav = NavSystem::Of(s->engine);
    Play(state, *s, [&] {
        physics.FixedStep(0.02f);
        nav.MoveAgents(static_cast<float>(kFrame));
    });
}

void BM_GamePlayWindowed(benchmark::State& state) {
    Stage* s = GetStage();
    if (!s->error.empty()) return state.SkipWithError(s->error.c_str());
    if (!s->render) return state.SkipWithError("no GL context");
    QualitySettings::SetQualityLevel(static_cast<int>(state.range(0)));
    state.SetLabel(QualitySettings::current().name);
    s->render->SetDrawEveryFrame(true);
    s->Frame();
    s->render->window().Finish();
    PlayWindowed(state, *s);
    state.counters["triangles"] = s->render->stats().triangles;
    state.counters["draw_calls"] = s->render->stats().drawCalls;
}

// Adds `count` characters to the running level, spread over the sand; false when the scene lacks
// the templates.
bool Populate(Stage& s, int count) {
    TemplateStore& store = TemplateStore::Of(s.engine);
    GameObject* person = store.Find("villager_0");
    GameObject* wild = store.Find("herd_deer");
    GameObject* enemy = store.Find("enemy_boar");
    if (!person || !wild || !enemy) return false;
    std::uint32_t seed = 7;
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < count; ++i) {
        const int kind = i % 10;  // 0-4 people, 5-8 wildlife, 9 an enemy
        GameObject& original = kind < 5 ? *person : kind < 9 ? *wild : *enemy;
        const float x = kind == 9 ? (next() < 0.5f ? -38 + next() * 8 : 30 + next() * 8) : -40 + next() * 80;
        NavMeshHit hit;
        if (!NavMesh::SamplePosition({x, 4.3f, 2 + next() * 12}, hit, 6, NavMesh::AllAreas)) continue;
        GameObject& copy = Instantiate(original, hit.position, Quaternion::Euler(0, next() * 360, 0));
        if (kind < 5) {
            // A person who stands until alarmed, then runs: the route-less people of the villages.
            copy.AddComponent<NavMeshAgent>();
            copy.AddComponent<Controller>();
        }
        copy.SetActive(true);
    }
    return true;
}

Stage* GetCrowd(int count) {
    static int populated = 0;
    Stage* s = GetStage();
    if (!s->error.empty()) return s;
    if (populated != count || !s->Running()) {
        if (!s->Start()) return s;
        if (!Populate(*s, count)) s->error = "the scene has no villager_0, herd_deer or enemy_boar template";
        s->engine.RunFrames(2, kFrame);
        // The crowd is measured for longer than the level's countdown: the clock is stopped
        // (untimed set-up, as a benchmark may), so that the game never pauses on "out of time".
        if (TimeController* clock = TimeController::Instance.get().get()) clock->timeToCompleteLevel = 1e9f;
        populated = count;
    }
    return s;
}

void BM_GamePlayCrowd(benchmark::State& state) {
    Stage* s = GetCrowd(static_cast<int>(state.range(0)));
    if (!s->error.empty()) return state.SkipWithError(s->error.c_str());
    if (s->render) s->render->SetDrawEveryFrame(false);
    s->pilot.SetGoal(Autopilot::Goal::Off);  // the animal stands: the world around it is measured
    s->restarts = 0;
    RunCheck check(*s);
    for (auto _ : state) s->engine.Frame(kFrame);
    check.Finish(state);
    s->pilot.SetGoal(Autopilot::Goal::Hunt);
}

void BM_GamePlayCrowdFloor(benchmark::State& state) {
    Stage* s = GetCrowd(static_cast<int>(state.range(0)));
    if (!s->error.empty()) return state.SkipWithError(s->error.c_str());
    PhysicsSystem& physics = PhysicsSystem::Of(s->engine);
    NavSystem& nav = NavSystem::Of(s->engine);
    if (!s->Running()) return state.SkipWithError("the crowd's level is not running");
    for (auto _ : state) {
        physics.FixedStep(0.02f);
        nav.MoveAgents(static_cast<float>(kFrame));
    }
    state.counters["objects"] = static_cast<double>(s->engine.Objects(false).size());
}

// The characters of the running level: everyone with health (targets, herds, enemies, people).
int Characters() { return static_cast<int>(FindObjectsOfType<NpcHealthManager>().size()); }

// Whether the running level plays in the swamp: its animal starts inside the swamp's walls.
bool InSwamp() {
    const GameObject* swamp = GameObject::Find("World/Swamp");
    const GameManager_Mine* manager = GameManager_Mine::instance.get().get();
    if (!swamp || !manager || !manager->Player) return false;
    return Vector3::Distance(manager->Player->transform().position(), swamp->transform().position()) < 60;
}

void BM_GamePlayBusiestLevel(benchmark::State& state) {
    Stage* s = GetStage();
    if (!s->error.empty()) return state.SkipWithError(s->error.c_str());
    if (!s->render) return state.SkipWithError("no GL context");
    const GameManager_Mine* manager = GameManager_Mine::instance.get().get();
    if (!manager) return state.SkipWithError("the play scene has no level manager");
    const std::vector<Mode> modes = manager->modes;
    const bool swamp = state.range(0) == 1;
    int bestMode = 0, bestLevel = 0, most = -1;
    for (int m = 0; m < static_cast<int>(modes.size()); ++m)
        for (int l = 0; l < static_cast<int>(modes[m].AllLevels.size()); ++l) {
            s->Choose(m, l);
            if (!s->Start()) return state.SkipWithError(s->error.c_str());
            if (InSwamp() == swamp && Characters() > most) most = Characters(), bestMode = m, bestLevel = l;
        }
    if (most < 0) return state.SkipWithError(swamp ? "no level plays in the swamp" : "no level plays on the beach");
    s->Choose(bestMode, bestLevel);
    if (!s->Start()) return state.SkipWithError(s->error.c_str());
    QualitySettings::SetQualityLevel(s->defaultQuality);
    state.SetLabel(modes[bestMode].name + " level " + std::to_string(bestLevel + 1) + ", " +
                   QualitySettings::current().name);
    PlayWindowed(state, *s);
    state.counters["characters"] = most;
}

}  // namespace
}  // namespace sj

BENCHMARK(sj::BM_GamePlayFrame)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(sj::BM_GamePlayPhysicsNav)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(sj::BM_GamePlayWindowed)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(sj::BM_GamePlayCrowd)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(sj::BM_GamePlayCrowdFloor)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(sj::BM_GamePlayBusiestLevel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK_MAIN();
