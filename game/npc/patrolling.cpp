/*
 * Advances a person's route when it enters the volume, then has StartPatrolling send it to the
 * waypoint now in path.
 */
#include "game/npc/patrolling.h"

#include <string>

#include "game/npc/npc_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"

namespace sj {

static const bool registered = RegisterComponent<patrolling>("patrolling");

void patrolling::OnTriggerEnter(Collider& other) {
    GameObject& person = other.gameObject();
    if (!person.CompareTag("Human")) return;
    NpcController* walker = person.GetComponent<NpcController>();
    if (!walker) return;
    // A random walker's path is left alone, since StartPatrolling draws its next waypoint itself.
    if (!walker->RandomPath) {
        // On a route of three, path runs 0, 1, 2 and then back to 0.
        if (walker->path < static_cast<int>(walker->WayPoint.size()) - 1) {
            ++walker->path;
            Log::Info("increase" + std::to_string(walker->path));
        } else {
            walker->path = 0;
            Log::Info("reset" + std::to_string(walker->path));
        }
    }
    walker->StartPatrolling();
}

}  // namespace sj
