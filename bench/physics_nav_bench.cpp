// A 500 x 500 world: agents walking random routes (each with a kinematic capsule), 200 trigger
// volumes that count who enters, 100 dynamic boxes dropped on the ground. One iteration is one
// frame of 0.02 s (one fixed step). Engine/N runs it through the components; Floor/N steps the
// same world with Bullet and DetourCrowd directly, deciding trigger contacts the way a direct
// program would (manifolds, confirmed with contactPairTest).
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>
#include <set>
#include <vector>

#include "bench/ground_world.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_source.h"
#include "platform/nav/nav_system.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigidbody.h"

namespace sj {
namespace {

// Engine_ and Floor_ each build the world afresh, run 25 untimed frames and then time one frame an
// iteration. Both draw from a Layout with the same start state in the same order (zones, then
// crates with their heights, then walkers), so the drawn points agree; a draw added or moved in
// one half must be matched in the other. After setup the same Layout supplies the route points. A
// Floor frame passes from routes to crowd, capsules, Bullet and finally trigger pairs, in that
// order.
constexpr int kTriggers = 200;
constexpr int kBodies = 100;
constexpr float kDt = 0.02f;
using bench::GroundMesh;
using bench::Layout;

// ---- through the engine ---------------------------------------------------------------------

class CountEntries : public Behaviour {
public:
    // Runs from the object's creation, so it includes the warm-up frames; the handler does not
    // look at who came in.
    int entries = 0;
    void OnTriggerEnter(Collider&) override { ++entries; }
};

class RandomRoute : public Behaviour {
public:
    Layout* layout = nullptr;
    void Update() override {
        NavMeshAgent* agent = GetComponent<NavMeshAgent>();
        // The walker keeps its route while the path is pending or more than 1 unit remains, the
        // same limit as in RouteRawCrowd. Without the pending test it would ask again each frame
        // before its path arrived.
        if (agent->pathPending() || (agent->hasPath() && agent->remainingDistance() > 1.0f)) return;
        NavMeshHit hit;
        // If no mesh is found near the point, the two draws are spent and the destination stays as
        // it was, so the next Update tries another point.
        if (NavMesh::SamplePosition(layout->Point(), hit, 5, NavMesh::AllAreas)) agent->SetDestination(hit.position);
    }
};

void Engine_(benchmark::State& state) {
    const int agents = int(state.range(0));
    Log::SetQuiet(true);
    Engine engine;
    Layout layout;
    GameObject& ground = GameObject::Create("ground");
    ground.AddComponent<MeshCollider>().sharedMesh = GroundMesh();
    ground.AddComponent<NavMeshSource>();
    NavSystem::Of(engine).Bake();
    for (int i = 0; i < kTriggers; ++i) {
        GameObject& o = GameObject::Create("zone");
        // Centred at y = 1 and 4 high, a zone spans y from -1 to 3, so it covers the full height
        // of a walker 2 units tall.
        o.transform().SetPosition(layout.Point() + Vector3{0, 1, 0});
        auto& box = o.AddComponent<BoxCollider>();
        box.size = {6, 4, 6};
        box.isTrigger = true;
        o.AddComponent<CountEntries>();
    }
    for (int i = 0; i < kBodies; ++i) {
        GameObject& o = GameObject::Create("crate");
        // Next() stays below 1, so centres start from 2 up to just under 5: a draw of 0.5 gives
        // 3.5.
        o.transform().SetPosition(layout.Point() + Vector3{0, 2 + layout.Next() * 3, 0});
        o.AddComponent<BoxCollider>();
        o.AddComponent<Rigidbody>();
    }
    for (int i = 0; i < agents; ++i) {
        GameObject& o = GameObject::Create("walker");
        o.transform().SetPosition(layout.Point());
        auto& capsule = o.AddComponent<CapsuleCollider>();
        capsule.center = {0, 1, 0};
        o.AddComponent<Rigidbody>().isKinematic = true;
        o.AddComponent<NavMeshAgent>();
        o.AddComponent<RandomRoute>().layout = &layout;
    }
    engine.RunFrames(25, kDt);
    for (auto _ : state) engine.Frame(kDt);
    int entries = 0;
    for (CountEntries* c : FindObjectsOfType<CountEntries>()) entries += c->entries;
    // A total over warm-up and timed frames, so it grows with the iteration count; compare it
    // between runs only for equal numbers of frames.
    state.counters["entries"] = entries;
    // The inverted rate is seconds per agent and frame: 1500 iterations of 1000 agents in 3 s give
    // 500000 a second, inverted 2e-6 s, or 2 us.
    state.counters["us_per_agent"] =
        benchmark::Counter(double(state.iterations()) * agents, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Log::SetQuiet(false);
}

// ---- the floor: the libraries directly ------------------------------------------------------

btVector3 Bt(const Vector3& v) { return {v.x, v.y, v.z}; }

// Bullet keeps plain pointers to the shapes, the mesh arrays and the objects, so this struct owns
// them all and must keep them alive while the world uses them.
struct Floor {
    // Bullet pairs two objects only if each one's mask holds the other's group. The masks below
    // leave out ground with triggers, ground with agents, triggers with each other and agents with
    // each other.
    enum Group { Ground = 1, Trigger = 2, Agent = 4, Body = 8 };
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::shared_ptr<TriangleMesh> mesh = GroundMesh();
    std::unique_ptr<btTriangleIndexVertexArray> meshData;
    std::unique_ptr<btBvhTriangleMeshShape> groundShape;
    btCollisionObject ground;
    btBoxShape triggerShape{{3, 2, 3}};
    btBoxShape crateShape{{0.5f, 0.5f, 0.5f}};
    btCapsuleShape agentShape{0.5f, 1.0f};
    // agents[i] is the capsule of crowd slot i; Frame relies on the two indices matching.
    std::vector<std::unique_ptr<btCollisionObject>> triggers, agents;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    // Pairs found touching at the end of the last frame, lower address first, so that a pair has
    // one key whichever body Bullet lists first.
    std::set<std::pair<const btCollisionObject*, const btCollisionObject*>> inside;
    int entries = 0;
    NavWorld nav;
    dtCrowd* crowd = dtAllocCrowd();
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    dtQueryFilter filter;
    Layout layout;

    explicit Floor(int count) {
        world.setGravity({0, -9.81f, 0});
        // The array refers to the mesh's own buffers without copying them, so the vertices and
        // indices must not be resized afterwards.
        meshData = std::make_unique<btTriangleIndexVertexArray>(int(mesh->indices.size() / 3), mesh->indices.data(),
                                                                int(3 * sizeof(int)), int(mesh->vertices.size()),
                                                                &mesh->vertices[0].x, int(sizeof(Vector3)));
        groundShape = std::make_unique<btBvhTriangleMeshShape>(meshData.get(), true);
        ground.setCollisionShape(groundShape.get());
        world.addCollisionObject(&ground, Ground, Body);
        for (int i = 0; i < kTriggers; ++i) {
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(&triggerShape);
            o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            o->setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(layout.Point() + Vector3{0, 1, 0})));
            world.addCollisionObject(o.get(), Trigger, Agent | Body);
            triggers.push_back(std::move(o));
        }
        for (int i = 0; i < kBodies; ++i) {
            btVector3 inertia;
            // Bullet takes zero inertia to mean that a body cannot turn. For this unit cube of
            // mass 1 it comes to 1/6 about each axis.
            crateShape.calculateLocalInertia(1, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &crateShape, inertia);
            info.m_startWorldTransform.setIdentity();
            info.m_startWorldTransform.setOrigin(Bt(layout.Point() + Vector3{0, 2 + layout.Next() * 3, 0}));
            auto b = std::make_unique<btRigidBody>(info);
            world.addRigidBody(b.get(), Body, Ground | Trigger | Agent | Body);
            bodies.push_back(std::move(b));
        }
        NavGeometry g;
        g.Add(mesh->vertices, mesh->indices, Matrix4x4{}, 0);
        std::string error;
        nav.Bake(g, {}, error);
        query->init(nav.detourMesh(), 2048);
        // The capacity is exactly count, and addAgent takes the first free slot, so the loop below
        // fills slots 0 to count - 1 in order.
        crowd->init(count, 2.0f, nav.detourMesh());
        dtObstacleAvoidanceParams params = *crowd->getObstacleAvoidanceParams(0);
        params.adaptiveDivs = 5;
        params.adaptiveRings = 2;
        params.adaptiveDepth = 2;
        // Slot 1 is the one RawAgentParams selects. This must follow init, which fills the slots
        // with defaults.
        crowd->setObstacleAvoidanceParams(1, &params);
        for (int i = 0; i < count; ++i) {
            const Vector3 p = layout.Point();
            const dtCrowdAgentParams ap = bench::RawAgentParams();
            const float pos[3] = {p.x, p.y, p.z};
            crowd->addAgent(pos, &ap);
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(&agentShape);
            o->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
            // The capsule is moved by hand, so it must not fall asleep: Bullet skips pairs in
            // which neither object is active.
            o->forceActivationState(DISABLE_DEACTIVATION);
            o->setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(p + Vector3{0, 1, 0})));
            world.addCollisionObject(o.get(), Agent, Trigger | Body);
            agents.push_back(std::move(o));
        }
    }
    // The members are destroyed before the world, which is declared above them, so everything is
    // taken out of it first.
    ~Floor() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
        for (auto& o : agents) world.removeCollisionObject(o.get());
        for (auto& o : triggers) world.removeCollisionObject(o.get());
        world.removeCollisionObject(&ground);
        dtFreeCrowd(crowd);
        dtFreeNavMeshQuery(query);
    }

    void Frame() {
        RouteRawCrowd(*crowd, *query, filter, layout);
        crowd->update(kDt, nullptr);
        // getAgentCount gives the pool's capacity, not the number of active agents; here both the
        // capacity and the capsule list are count long.
        for (int i = 0; i < crowd->getAgentCount(); ++i) {
            const float* p = crowd->getAgent(i)->npos;
            // npos lies at the feet and the capsule's origin at its middle, 1 higher: radius 0.5
            // and a straight part of 1 make it 2 tall.
            agents[size_t(i)]->setWorldTransform(btTransform(btQuaternion::getIdentity(), {p[0], p[1] + 1, p[2]}));
        }
        // With 0 as the substep limit Bullet takes one step of exactly kDt, with no remainder
        // carried over or interpolated.
        world.stepSimulation(kDt, 0, kDt);
        // Trigger contacts: manifold candidates and last step's pairs, confirmed exactly.
        std::set<std::pair<const btCollisionObject*, const btCollisionObject*>> candidates = inside, now;
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            const btCollisionObject *a = m->getBody0(), *b = m->getBody1();
            // Only triggers lack a contact response, so this drops crates resting on the ground,
            // on each other or against walkers.
            if (a->hasContactResponse() && b->hasContactResponse()) continue;
            for (int k = 0; k < m->getNumContacts(); ++k)
                if (m->getContactPoint(k).getDistance() <= 0) {
                    // minmax returns references to a and b; insert copies the pointers while both
                    // are still in scope.
                    candidates.insert(std::minmax(a, b));
                    break;
                }
        }
        struct Touch : btCollisionWorld::ContactResultCallback {
            bool hit = false;
            btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                                     const btCollisionObjectWrapper*, int, int) override {
                // A point at a positive distance is still a gap; a distance of 0 counts as
                // touching.
                hit |= cp.getDistance() <= 0;
                return 0;
            }
        };
        for (const auto& pair : candidates) {
            Touch t;
            // The manifolds date from before the step moved the crates, so the pair is tested
            // again where the objects now stand.
            world.contactPairTest(const_cast<btCollisionObject*>(pair.first), const_cast<btCollisionObject*>(pair.second), t);
            if (!t.hit) continue;
            now.insert(pair);
            // A pair that stays in touch counts once. One that parts is missing from now, so
            // touching again later counts as a new entry.
            if (!inside.count(pair)) ++entries;
        }
        inside = std::move(now);
    }
};

void Floor_(benchmark::State& state) {
    Floor floor(int(state.range(0)));
    // In these 0.5 s a crate falls about 1.3 m, while the lowest possible underside starts at 1.5
    // m, so crates are still falling to the ground when timing begins.
    for (int i = 0; i < 25; ++i) floor.Frame();
    for (auto _ : state) floor.Frame();
    state.counters["entries"] = floor.entries;
    state.counters["us_per_agent"] = benchmark::Counter(double(state.iterations()) * double(state.range(0)),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The functions end in an underscore because Engine and Floor are already types; Name gives the
// reports the plain words.
BENCHMARK(Engine_)->Name("Engine")->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(Floor_)->Name("Floor")->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace
}  // namespace sj

BENCHMARK_MAIN();
