// One physics step of 100 boxes and 200 trigger columns on a floor, through the engine and with
// Bullet directly (the floor), measured in turns in one run. Two worlds:
//   resting  the boxes lie on the floor, asleep, half of them inside triggers;
//   falling  the same boxes dropped from 10 to 30 m, put back up every 50 steps, so every box
//            moves in every step (resetting is not timed).
// Each trigger's object has a behaviour that counts entries, as game zones do. The direct
// program steps the world and walks Bullet's manifolds for the touching pairs, keeping last
// step's to tell enters from exits. Prints the median of 5 rounds, in microseconds a step, and
// the engine's heap allocations a step.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"

// Heap allocations, counted for the engine's steps.
static long allocations = 0;
void* operator new(std::size_t n) {
    ++allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// GCC takes the frees below for a mismatch: they free what the new above took from malloc.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace sj {
namespace {

constexpr int kTriggers = 200;
constexpr int kBoxes = 100;
constexpr float kDt = 0.02f;
constexpr int kDropSteps = 50;
const Vector3 kTriggerSize{6, 40, 6};

struct Layout {
    uint32_t state = 12345;
    float Next() {
        state = state * 1664525u + 1013904223u;
        return float(state >> 8) / float(1u << 24);
    }
    Vector3 Point() { return {(Next() * 2 - 1) * 100, 0, (Next() * 2 - 1) * 100}; }
};

// Where everything stands: triggers, and the boxes (the first half inside a trigger).
struct Places {
    std::vector<Vector3> triggers, boxes;
    explicit Places(bool falling) {
        Layout l;
        for (int i = 0; i < kTriggers; ++i) triggers.push_back(l.Point() + Vector3{0, kTriggerSize.y / 2, 0});
        for (int i = 0; i < kBoxes; ++i) {
            Vector3 p = i < kBoxes / 2 ? Vector3{triggers[size_t(i)].x, 0, triggers[size_t(i)].z} : l.Point();
            p.y = falling ? 10 + l.Next() * 20 : 0.5f;
            boxes.push_back(p);
        }
    }
};

using Clock = std::chrono::steady_clock;

// ---- through the engine ---------------------------------------------------------------------

class CountEntries : public Behaviour {
public:
    int entries = 0;
    void OnTriggerEnter(Collider&) override { ++entries; }
};

struct EngineWorld {
    Places places;
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    std::vector<Rigidbody*> boxes;
    int steps = 0;
    double allocationsPerStep = 0;

    explicit EngineWorld(bool falling) : places(falling) {
        GameObject& floor = GameObject::Create("floor");
        floor.transform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().size = {400, 1, 400};
        for (const Vector3& p : places.triggers) {
            GameObject& o = GameObject::Create("zone");
            o.transform().SetPosition(p);
            auto& box = o.AddComponent<BoxCollider>();
            box.size = kTriggerSize;
            box.isTrigger = true;
            o.AddComponent<CountEntries>();
        }
        for (const Vector3& p : places.boxes) {
            GameObject& o = GameObject::Create("crate");
            o.transform().SetPosition(p);
            o.AddComponent<BoxCollider>();
            boxes.push_back(&o.AddComponent<Rigidbody>());
        }
    }
    void Reset() {
        for (size_t i = 0; i < boxes.size(); ++i) {
            boxes[i]->transform().SetPositionAndRotation(places.boxes[i], Quaternion::identity());
            boxes[i]->SetVelocity({});
            boxes[i]->SetAngularVelocity({});
        }
    }
    void Step() { engine->Frame(kDt); }
    int Sleeping() const {
        int n = 0;
        for (Rigidbody* rb : boxes) n += rb->IsSleeping();
        return n;
    }
};

// ---- the floor: Bullet directly -------------------------------------------------------------

btVector3 Bt(const Vector3& v) { return {v.x, v.y, v.z}; }

struct BulletWorld {
    Places places;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape floorShape{{200, 0.5f, 200}};
    btBoxShape triggerShape{Bt(kTriggerSize * 0.5f)};
    btBoxShape boxShape{{0.5f, 0.5f, 0.5f}};
    btCollisionObject floor;
    std::vector<std::unique_ptr<btCollisionObject>> triggers;
    std::vector<std::unique_ptr<btRigidBody>> boxes;
    // Static things never pair with each other.
    static constexpr int kStatic = btBroadphaseProxy::StaticFilter;
    static constexpr int kMeetsStatic = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
    using Pair = std::pair<const btCollisionObject*, const btCollisionObject*>;
    std::vector<Pair> touching, last;
    std::vector<Pose> poses;  // where the game would put its objects
    int entries = 0;
    int steps = 0;
    double allocationsPerStep = 0;

    explicit BulletWorld(bool falling) : places(falling) {
        world.setGravity({0, -9.81f, 0});
        world.setForceUpdateAllAabbs(false);  // nothing at rest is moved by hand here
        floor.setCollisionShape(&floorShape);
        floor.setWorldTransform(btTransform(btQuaternion::getIdentity(), {0, -0.5f, 0}));
        floor.forceActivationState(ISLAND_SLEEPING);  // so that bodies asleep on it are left alone
        world.addCollisionObject(&floor, kStatic, kMeetsStatic);
        for (const Vector3& p : places.triggers) {
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(&triggerShape);
            o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            o->setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(p)));
            o->forceActivationState(ISLAND_SLEEPING);
            world.addCollisionObject(o.get(), kStatic, kMeetsStatic);
            triggers.push_back(std::move(o));
        }
        btVector3 inertia;
        boxShape.calculateLocalInertia(1, inertia);
        for (const Vector3& p : places.boxes) {
            btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &boxShape, inertia);
            info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), Bt(p));
            auto b = std::make_unique<btRigidBody>(info);
            world.addRigidBody(b.get());
            boxes.push_back(std::move(b));
        }
        poses.resize(boxes.size());
        touching.reserve(1024);
        last.reserve(1024);
    }
    ~BulletWorld() {
        for (auto& b : boxes) world.removeRigidBody(b.get());
        for (auto& o : triggers) world.removeCollisionObject(o.get());
        world.removeCollisionObject(&floor);
    }
    void Reset() {
        for (size_t i = 0; i < boxes.size(); ++i) {
            btRigidBody& b = *boxes[i];
            const btTransform t(btQuaternion::getIdentity(), Bt(places.boxes[i]));
            b.setWorldTransform(t);
            b.setInterpolationWorldTransform(t);
            b.setLinearVelocity({0, 0, 0});
            b.setAngularVelocity({0, 0, 0});
            b.activate(true);
        }
    }
    void Step() {
        world.stepSimulation(kDt, 0, kDt);
        for (size_t i = 0; i < boxes.size(); ++i) {
            if (!boxes[i]->isActive()) continue;
            const btTransform& t = boxes[i]->getWorldTransform();
            const btQuaternion q = t.getRotation();
            poses[i] = {{t.getOrigin().x(), t.getOrigin().y(), t.getOrigin().z()}, {q.x(), q.y(), q.z(), q.w()}};
        }
        touching.clear();
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            for (int k = 0; k < m->getNumContacts(); ++k)
                if (m->getContactPoint(k).getDistance() <= 0) {
                    touching.push_back(std::minmax(m->getBody0(), m->getBody1()));
                    break;
                }
        }
        std::sort(touching.begin(), touching.end());
        for (const Pair& p : touching)
            if (!std::binary_search(last.begin(), last.end(), p) && !p.first->hasContactResponse()) ++entries;
        std::swap(touching, last);
    }
    int Sleeping() const {
        int n = 0;
        for (const auto& b : boxes) n += !b->isActive();
        return n;
    }
};

// ---- timing ---------------------------------------------------------------------------------

// Microseconds a step over `steps` steps; a falling world goes back up every kDropSteps (untimed).
template <class World>
double Time(World& w, int steps, bool falling) {
    Clock::duration spent{};
    long allocated = 0;
    for (int i = 0; i < steps; ++i) {
        if (falling && w.steps++ % kDropSteps == 0) w.Reset();
        const long before = allocations;
        const auto t0 = Clock::now();
        w.Step();
        spent += Clock::now() - t0;
        allocated += allocations - before;
    }
    w.allocationsPerStep = double(allocated) / steps;
    return std::chrono::duration<double, std::micro>(spent).count() / steps;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void Compare(const char* name, bool falling) {
    constexpr int kRounds = 5, kSteps = 500;
    EngineWorld engine(falling);
    BulletWorld bullet(falling);
    // Resting: long enough for every box to settle and sleep.
    for (int i = 0; i < (falling ? 10 : 300); ++i) {
        engine.Step();
        bullet.Step();
    }
    std::vector<double> e, b;
    for (int r = 0; r < kRounds; ++r) {
        e.push_back(Time(engine, kSteps, falling));
        b.push_back(Time(bullet, kSteps, falling));
    }
    const double me = Median(e), mb = Median(b);
    std::printf("%-8s engine %8.1f us  bullet %8.1f us  ratio %.2f  (engine allocations a step %.1f, asleep %d/%d, rounds:",
                name, me, mb, me / mb, engine.allocationsPerStep, engine.Sleeping(), bullet.Sleeping());
    for (int r = 0; r < kRounds; ++r) std::printf(" %.2f", e[size_t(r)] / b[size_t(r)]);
    std::printf(")\n");
}

}  // namespace
}  // namespace sj

// With an argument ("resting" or "falling"), only that world: for profiling.
int main(int argc, char** argv) {
    sj::Log::SetQuiet(true);
    const std::string only = argc > 1 ? argv[1] : "";
    std::printf("physics step, 100 boxes and 200 triggers, median of 5 rounds of 500 steps\n");
    if (only.empty() || only == "resting") sj::Compare("resting", false);
    if (only.empty() || only == "falling") sj::Compare("falling", true);
    return 0;
}
