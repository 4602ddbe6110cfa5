// Crowds on a 500 x 500 ground, each agent walking to a random point and on to the next once
// there. One iteration is one frame of 0.02 s. Engine/N/A runs N NavMeshAgents (A: 1 with
// obstacle avoidance, 0 without) with a behaviour that picks the routes; Floor/N/A drives a
// dtCrowd with the same agents, avoidance settings and routes directly.
#include <benchmark/benchmark.h>
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstring>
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

void Counters(benchmark::State& state) {
    state.counters["us_per_agent"] = benchmark::Counter(double(state.iterations()) * double(state.range(0)),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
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

void Engine_(benchmark::State& state) {
    const int count = int(state.range(0));
    const bool avoid = state.range(1) != 0;
    Log::SetQuiet(true);
    Engine engine;
    Layout layout;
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
    engine.RunFrames(25, kDt);
    for (auto _ : state) engine.Frame(kDt);
    Counters(state);
    Log::SetQuiet(false);
}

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
            dtCrowdAgentParams ap{};
            ap.radius = 0.5f;
            ap.height = 2;
            ap.maxAcceleration = 8;
            ap.maxSpeed = 3.5f;
            ap.collisionQueryRange = 6;
            ap.pathOptimizationRange = 15;
            ap.separationWeight = 2;
            ap.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                             (avoid ? DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION : 0);
            ap.obstacleAvoidanceType = 1;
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
        for (int i = 0; i < crowd->getAgentCount(); ++i) {
            const dtCrowdAgent* ag = crowd->getAgent(i);
            if (!ag->active) continue;
            const bool pending = ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
                                 ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                                 ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
            if (pending) continue;
            if (ag->targetState != DT_CROWDAGENT_TARGET_NONE && dtVdist(ag->npos, ag->targetPos) > 1.0f) continue;
            const Vector3 p = layout.Point();
            const float pos[3] = {p.x, p.y, p.z}, ext[3] = {5, 5, 5};
            dtPolyRef ref = 0;
            float nearest[3];
            if (dtStatusSucceed(query->findNearestPoly(pos, ext, &filter, &ref, nearest)) && ref)
                crowd->requestMoveTarget(i, ref, nearest);
        }
        crowd->update(kDt, nullptr);
    }
};

void Floor_(benchmark::State& state) {
    Floor floor(int(state.range(0)), state.range(1) != 0);
    for (int i = 0; i < 25; ++i) floor.Frame();
    for (auto _ : state) floor.Frame();
    Counters(state);
}

}  // namespace
}  // namespace sj

// Engine and floor take turns, crowd by crowd, so that both see the same load on the machine.
int main(int argc, char** argv) {
    for (const auto& [agents, avoid] : {std::pair{250, 1}, {500, 1}, {1000, 1}, {1000, 0}})
        for (const auto& [name, fn] : {std::pair{"Engine", &sj::Engine_}, {"Floor", &sj::Floor_}})
            benchmark::RegisterBenchmark(name, fn)->Args({agents, avoid})->Unit(benchmark::kMillisecond)->MinTime(2);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
