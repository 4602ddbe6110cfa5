#include "game/npc/npc_controller.h"

#include <string>

#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"

namespace sj {

static const bool enumRegistered =
    RegisterEnum<ScaryDirection>("ScaryDirection", {{"Forward", 0}, {"Backward", 1}, {"Right", 2}, {"Left", 3}});
static const bool registered = RegisterComponent<NpcController>("NpcController");

void Register(TypeBuilder<NpcController>& t) {
    t.Field("patrolling", &NpcController::patrolling);
    t.Field("RandomPath", &NpcController::RandomPath);
    t.Field("WayPoint", &NpcController::WayPoint);
    t.Field("path", &NpcController::path);
    t.Field("old_path", &NpcController::old_path);
    t.Op("StartPatrolling", &NpcController::StartPatrolling);
    t.Op("stop", &NpcController::stop);
}

namespace {

constexpr float kFlightReach = 110;      // how far along its direction a flight aims, from the origin
constexpr float kFlightSearch = 20;      // how far from that aim the mesh may be
constexpr float kPatrolAgain = 5;        // seconds after a flight before a patroller walks on
constexpr float kStopAfterFlight = 4;    // seconds after a flight before a stander stops

// Turns `t` toward `target` about the vertical only, so a person never leans.
void FaceFlat(Transform& t, Vector3 target) {
    target.y = t.position().y;
    t.LookAt(target);
}

}  // namespace

void NpcController::Awake() {
    agent = GetComponent<NavMeshAgent>();
    anims = GetComponentInChildren<Animator>();
    path = old_path = Random::Range(0, static_cast<int>(WayPoint.size()));
}

void NpcController::Start() { StartPatrolling(); }

bool NpcController::CanWalk() const { return agent && enabled() && agent->isOnNavMesh(); }

void NpcController::SetAnims(bool idle, bool walk, bool run) {
    if (!anims) return;
    anims->SetBool("idle", idle);
    anims->SetBool("walk", walk);
    anims->SetBool("run", run);
}

// The draw leaves the last waypoint out and never repeats the previous pick. A pick that the
// route does not have (a route of fewer than two) is not kept, so `path` stays on the route.
int NpcController::PickRandomWaypoint() {
    const int count = static_cast<int>(WayPoint.size());
    const int b = Random::Range(0, count - 1);
    const int pick = b != old_path ? b : (b == 0 ? 1 : b - 1);
    if (pick < count) path = old_path = pick;
    return pick;
}

void NpcController::StartPatrolling() {
    if (!CanWalk()) return;
    if (!patrolling) {
        SetAnims(true, false, false);
        return;
    }
    const int chosen = RandomPath ? PickRandomWaypoint() : path;
    const int count = static_cast<int>(WayPoint.size());
    if (chosen < 0 || chosen >= count || !WayPoint[chosen]) {
        // A route too short for its draw, or a waypoint that is gone: stand rather than walk off.
        Log::Warning(gameObject().Path() + " has no waypoint " + std::to_string(chosen) + " on its route of " +
                     std::to_string(count) + "; it stands");
        SetAnims(true, false, false);
        return;
    }
    const Vector3 target = WayPoint[chosen]->position();
    agent->SetDestination(target);
    FaceFlat(transform(), target);
    if (anims) {
        anims->SetBool("run", false);
        anims->SetBool("walk", true);
    }
}

void NpcController::RunScared(ScaryDirection ToRunInDirection) {
    Vector3 direction;
    bool known = true;
    switch (ToRunInDirection) {
        case ScaryDirection::Forward: direction = transform().forward(); break;
        case ScaryDirection::Backward: direction = -transform().forward(); break;
        case ScaryDirection::Right: direction = transform().right(); break;
        case ScaryDirection::Left: direction = -transform().right(); break;
        default: known = false;
    }
    // The aim is counted from the world's origin, so people facing alike flee to the same place.
    NavMeshHit hit;
    if (known && NavMesh::SamplePosition(direction * kFlightReach, hit, kFlightSearch, NavMesh::AllAreas)) {
        if (agent) {
            agent->SetDestination(hit.position);
            if (agent->isStopped()) agent->Resume();
        }
        if (patrolling) {
            if (ToRunInDirection != ScaryDirection::Forward && !RandomPath)
                path = Random::Range(0, static_cast<int>(WayPoint.size()) - 1);
            Invoke(&NpcController::StartPatrolling, kPatrolAgain);
        } else {
            Invoke(&NpcController::stop, kStopAfterFlight);
        }
    }
    SetAnims(false, false, true);
}

void NpcController::stop() {
    if (!CanWalk()) return;
    agent->Stop();
    SetAnims(true, false, false);
}

}  // namespace sj
