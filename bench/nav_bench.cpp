// Crowds on a 500 x 500 ground, each agent walking to a random point and on to the next once
// there. Crowd/N/A: N agents (A: 1 with obstacle avoidance, 0 without) through the engine's
// NavMeshAgents, with a behaviour that picks the routes, beside the same agents, avoidance
// settings and routes driven through DetourCrowd directly (the floor). One iteration is one frame
// of 0.02 s of each, taking turns, so that both see the same load on a shared machine; the
// counters give each one's thread CPU time a frame and their ratio.
#include <benchmark/benchmark.h>
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

#include "bench/ground_world.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_source.h"
#include "platform/nav/nav_system.h"

namespace sj {
namespace {

using bench::GroundMesh;
using bench::Layout;
constexpr float kDt = 0.02f;

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// ---- through the engine ---------------------------------------------------------------------

class RandomRoute : public Behaviour {
public:
    Layout* layout = nullptr;
    NavMeshAgent* agent = nullptr;
    void Update() override {
        if (agent->pathPending() || (agent->hasPath() && agent->remainingDistance() > 1.0f)) return;
        NavMeshHit hit;
        if (NavMesh::SamplePosition(layout->Point(), hit, 5, NavMesh::AllAreas)) agent->SetDestination(hit.position);
    }
};

struct ThroughEngine {
    Engine engine;
    Layout layout;

    ThroughEngine(int count, bool avoid) {
        GameObject& ground = GameObject::Create("ground");
        ground.AddComponent<NavMeshSource>().mesh = GroundMesh();
        NavSystem::Of(engine).Bake();
        for (int i = 0; i < count; ++i) {
            GameObject& o = GameObject::Create("walker");
            o.transform().SetPosition(layout.Point());
            auto& agent = o.AddComponent<NavMeshAgent>();
            agent.obstacleAvoidanceType = avoid ? ObstacleAvoidanceType::Medium : ObstacleAvoidanceType::None;
            auto& route = o.AddComponent<RandomRoute>();
            route.layout = &layout;
            route.agent = &agent;
        }
    }
    void Frame() { engine.Frame(kDt); }
};

// ---- the floor: DetourCrowd directly --------------------------------------------------------

struct Floor {
    NavWorld nav;  // only for its baked mesh
    dtCrowd* crowd = dtAllocCrowd();
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    dtQueryFilter filter;
    Layout layout;

    Floor(int count, bool avoid) {
        const auto mesh = GroundMesh();
        NavGeometry g;
        g.Add(mesh->vertices, mesh->indices, Matrix4x4{}, 0);
        std::string error;
        nav.Bake(g, {}, error);
        query->init(nav.detourMesh(), 4096);
        crowd->init(count, 2.0f, nav.detourMesh());
        // The engine's medium quality.
        dtObstacleAvoidanceParams params;
        std::memcpy(&params, crowd->getObstacleAvoidanceParams(0), sizeof(params));
        params.velBias = 0.5f;
        params.adaptiveDivs = 5;
        params.adaptiveRings = 2;
        params.adaptiveDepth = 2;
        crowd->setObstacleAvoidanceParams(1, &params);
        for (int i = 0; i < count; ++i) {
            const Vector3 p = layout.Point();
            const dtCrowdAgentParams ap = bench::RawAgentParams(avoid);
            const float pos[3] = {p.x, p.y, p.z}, ext[3] = {1, 2, 1};
            dtPolyRef ref = 0;
            float nearest[3];
            query->findNearestPoly(pos, ext, &filter, &ref, nearest);
            crowd->addAgent(nearest, &ap);
        }
    }
    ~Floor() {
        dtFreeCrowd(crowd);
        dtFreeNavMeshQuery(query);
    }

    void Frame() {
        RouteRawCrowd(*crowd, *query, filter, layout);
        crowd->update(kDt, nullptr);
    }
};

void Crowd(benchmark::State& state) {
    const int count = int(state.range(0));
    const bool avoid = state.range(1) != 0;
    Log::SetQuiet(true);
    ThroughEngine engine(count, avoid);
    Floor floor(count, avoid);
    for (int i = 0; i < 25; ++i) {
        engine.Frame();
        floor.Frame();
    }
    double engineSeconds = 0, floorSeconds = 0;
    bool engineFirst = true;
    for (auto _ : state) {
        // Each goes first every other frame: neither always finds the caches as the other left them.
        for (int k = 0; k < 2; ++k) {
            const double start = ThreadSeconds();
            if (engineFirst == (k == 0)) {
                engine.Frame();
                engineSeconds += ThreadSeconds() - start;
            } else {
                floor.Frame();
                floorSeconds += ThreadSeconds() - start;
            }
        }
        engineFirst = !engineFirst;
    }
    const double frames = double(state.iterations());
    state.counters["engine_ms"] = engineSeconds * 1e3 / frames;
    state.counters["floor_ms"] = floorSeconds * 1e3 / frames;
    state.counters["ratio"] = floorSeconds > 0 ? engineSeconds / floorSeconds : 0;
    Log::SetQuiet(false);
}

BENCHMARK(Crowd)->Args({250, 1})->Args({500, 1})->Args({1000, 1})->Args({1000, 0})->Unit(benchmark::kMillisecond)->MinTime(4);

}  // namespace
}  // namespace sj

BENCHMARK_MAIN();
