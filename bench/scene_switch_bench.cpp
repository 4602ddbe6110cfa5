// Scene switch: a scene of 2,000 objects (1,000 of them with a box collider) loaded from its
// file in place of another such scene, the old one torn down. One iteration is one switch
// (unload + load); the two scenes take turns. Beside it, in the same run:
//   CodeBuilt  the same objects and colliders made by code and destroyed (no files at all);
//   Floor      1,000 static boxes added to a Bullet world and removed again, Bullet alone.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/data/scene_loader.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_system.h"

namespace sj {
namespace {

constexpr int kCrates = 1000;  // each a parent with a collider and a plain child: 2,000 objects

Vector3 Spot(int i) { return {float(i % 40) * 2.0f, 0.5f, float(i / 40) * 2.0f}; }

std::string SceneText(float size) {
    std::string s = "{ \"objects\": [\n";
    for (int i = 0; i < kCrates; ++i) {
        const Vector3 p = Spot(i);
        s += (i ? ",\n" : "");
        s += "{ \"name\": \"Crate " + std::to_string(i) + "\", \"transform\": { \"position\": [" + std::to_string(p.x) +
             ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + "] },\n" +
             "  \"components\": [ { \"type\": \"BoxCollider\", \"size\": [" + std::to_string(size) + ", 1, 1] } ],\n" +
             "  \"children\": [ { \"name\": \"Lid\", \"transform\": { \"position\": [0, 0.5, 0] } } ] }";
    }
    return s + "\n] }\n";
}

// A throwaway assets directory holding the two scenes.
struct SceneDir {
    std::filesystem::path dir;
    SceneDir() {
        dir = std::filesystem::temp_directory_path() / ("swampjaw_switch_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "scenes");
        std::ofstream(dir / "scenes" / "SwitchA.json") << SceneText(1.0f);
        std::ofstream(dir / "scenes" / "SwitchB.json") << SceneText(1.5f);
    }
    ~SceneDir() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

void Engine_(benchmark::State& state) {
    Log::SetQuiet(true);
    const SceneDir scenes;
    Engine engine;
    PhysicsSystem::Of(engine);
    const auto files = SceneFiles::Directory(scenes.dir.string());
    engine.SetBuildList({SceneEntryFor(files, "SwitchA"), SceneEntryFor(files, "SwitchB")});
    engine.LoadSceneNow(1);
    int next = 0;
    for (auto _ : state) {
        if (!engine.LoadSceneNow(next)) state.SkipWithError("the scene did not load");
        next = 1 - next;
    }
    Log::SetQuiet(false);
}

void CodeBuilt_(benchmark::State& state) {
    Engine engine;
    PhysicsSystem::Of(engine);
    for (auto _ : state) {
        engine.BeginConstruction();
        std::vector<GameObject*> made;
        for (int i = 0; i < kCrates; ++i) {
            GameObject& o = engine.CreateObject("Crate " + std::to_string(i));
            o.transform().SetLocalPosition(Spot(i));
            o.AddComponent<BoxCollider>();
            GameObject& lid = engine.CreateObject("Lid");
            lid.transform().SetParent(&o.transform(), false);
            lid.transform().SetLocalPosition({0, 0.5f, 0});
            made.push_back(&o);
        }
        engine.EndConstruction();
        for (GameObject* o : made) Destroy(*o);
        engine.RunFrames(1, 0.02);
    }
}

void Floor_(benchmark::State& state) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    for (auto _ : state) {
        std::vector<std::unique_ptr<btBoxShape>> shapes;
        std::vector<std::unique_ptr<btCollisionObject>> objects;
        for (int i = 0; i < kCrates; ++i) {
            shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)));
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(shapes.back().get());
            btTransform t;
            t.setIdentity();
            const Vector3 p = Spot(i);
            t.setOrigin(btVector3(p.x, p.y, p.z));
            o->setWorldTransform(t);
            o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            world.addCollisionObject(o.get());
            objects.push_back(std::move(o));
        }
        for (auto& o : objects) world.removeCollisionObject(o.get());
        benchmark::DoNotOptimize(objects.data());
    }
}

}  // namespace
}  // namespace sj

BENCHMARK(sj::Engine_)->Name("SceneSwitch/Engine")->Unit(benchmark::kMillisecond);
BENCHMARK(sj::CodeBuilt_)->Name("SceneSwitch/CodeBuilt")->Unit(benchmark::kMillisecond);
BENCHMARK(sj::Floor_)->Name("SceneSwitch/Floor")->Unit(benchmark::kMillisecond);

// The machine is shared: by default five repetitions of each, interleaved, reported as medians.
int main(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    std::string reps = "--benchmark_repetitions=5", interleave = "--benchmark_enable_random_interleaving=true",
                aggregates = "--benchmark_report_aggregates_only=true";
    args.insert(args.begin() + 1, {reps.data(), interleave.data(), aggregates.data()});
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
