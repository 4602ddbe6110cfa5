/*
 * Turns two flags into reactions on the physics tick: death is looked at first and shuts out
 * flight, while danger is used up as it is read and gives one run.
 */
#include "game/npc/ai_script.h"

#include "platform/anim/animation.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/nav/nav_mesh_agent.h"

namespace sj {

static const bool registered = RegisterComponent<AIScript>("AIScript", [](auto& t) {
    t.Field("isDangerAround", &AIScript::isDangerAround);
    t.Field("isDied", &AIScript::isDied);
});

namespace {

constexpr float kRemoveAfterDeath = 3;

// One of four places to run to, by a draw from 1 to 999.
Vector3 FlightTarget(int draw) {
    // A draw of 250 takes the first point and 251 the second; the last band holds 249 numbers
    // against 250 in the others.
    if (draw <= 250) return {-140, 0, 0};
    if (draw <= 500) return {35, 0, 0};
    if (draw <= 750) return {15, 0, -30};
    return {-100, 0, -30};
}

}  // namespace

void AIScript::Awake() {
    agent = GetComponent<NavMeshAgent>();
    anim = GetComponentInChildren<Animation>();
    anims = GetComponentInChildren<Animator>();
}

void AIScript::FixedUpdate() {
    if (isDied) {  // the dead run nowhere
        // Ticks go on until the object is removed, so leaving_ keeps the removal from being asked
        // for again on each one.
        if (!leaving_) {
            leaving_ = true;
            if (agent) agent->SetEnabled(false);
            sj::Destroy(gameObject(), kRemoveAfterDeath);
        }
        return;
    }
    if (!isDangerAround) return;
    // Cleared before the tag test, so a person with another tag drops the alarm instead of keeping
    // it for later.
    isDangerAround = false;
    if (!CompareTag("peoplekill")) return;
    const Vector3 target = FlightTarget(Random::Range(1, 1000));
    if (agent && agent->isActiveAndEnabled() && agent->isOnNavMesh()) {
        agent->SetDestination(target);
        if (agent->isStopped()) agent->Resume();
    }
    if (anim) anim->CrossFade("Run");
}

}  // namespace sj
