/*
 * Answers a danger flag on the physics tick with one random run; clearing the flag first means a
 * new alarm during a run draws a new target.
 */
#include "game/npc/controller.h"

#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/nav/nav_mesh_agent.h"

namespace sj {

static const bool registered = RegisterComponent<Controller>("Controller", [](auto& t) {
    t.Field("isDangerAround", &Controller::isDangerAround);
});

void Controller::Awake() {
    agent = GetComponent<NavMeshAgent>();
    anims = GetComponentInChildren<Animator>();
}

void Controller::FixedUpdate() {
    if (!isDangerAround) return;
    isDangerAround = false;
    // A point on the world's x axis, from -130 to -1 or from 131 to 249.
    const int a = Random::Range(1, 250);
    // A draw of 130 becomes -130 while 131 stays 131, so no target falls from 0 to 130.
    const float x = static_cast<float>(a <= 130 ? -a : a);
    const Vector3 target{x, 0, 0};
    if (agent && enabled() && agent->isOnNavMesh()) {
        agent->SetDestination(target);
        Vector3 flat = target;
        // Looking at the target at the person's own height keeps the body upright.
        flat.y = transform().position().y;
        transform().LookAt(flat);
        if (agent->isStopped()) agent->Resume();
    }
    if (anims) {
        anims->SetBool("idle", false);
        anims->SetBool("walk", false);
        anims->SetBool("run", true);
    }
}

}  // namespace sj
