/*
 * Reacts to the animal's body entering and leaving tagged volumes. Water changes the animal's
 * state and its capsule height, beach only arms the sound, and "people" volumes switch the danger
 * state of the person they belong to. The animal and the level manager are looked up through their
 * class-wide instances at each event, and the capsule is reached through the level manager's
 * Player.
 */
#include "game/level/player_trigger.h"

#include <string>

#include "game/level/game_manager_mine.h"
#include "game/npc/controller.h"
#include "game/npc/npc_controller.h"
#include "game/player/alligator_controller.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/capsule_collider.h"

namespace sj {

static const bool registered = RegisterComponent<PlayerTrigger>("PlayerTrigger", [](auto& t) {
    t.Field("BeachOffset", &PlayerTrigger::BeachOffset);
    t.Field("WaterOffset", &PlayerTrigger::WaterOffset);
});

namespace {

AlligatorController* Animal() { return AlligatorController::instance.get().get(); }
GameManager_Mine* LevelManager() { return GameManager_Mine::instance.get().get(); }

// The person a "people" volume belongs to: the volume is a child of the person's object.
Controller* StandingPerson(const GameObject& volume) {
    // A volume without a parent belongs to nobody and gives null, which both callers test for.
    const Transform* parent = volume.transform().parent();
    return parent ? parent->gameObject().GetComponent<Controller>() : nullptr;
}

}  // namespace

void PlayerTrigger::SetCapsuleHeight(float y) {
    const GameManager_Mine* level = LevelManager();
    if (!level || !level->Player) return;
    // Only y is written, so the capsule's x and z offsets keep their values.
    if (auto* capsule = level->Player->GetComponent<CapsuleCollider>()) capsule->center.y = y;
}

void PlayerTrigger::OnTriggerEnter(Collider& other) {
    // The tag tested here is that of this object, not of the other one; exit applies the same
    // test.
    if (!CompareTag("Body")) return;
    GameObject& o = other.gameObject();
    AlligatorController* animal = Animal();
    if (o.CompareTag("Water")) {
        if (animal) animal->inWater = true;
        SetCapsuleHeight(WaterOffset);
        if (animal) animal->SFX = true;
    } else if (o.CompareTag("Beach")) {
        if (animal) animal->SFX = true;
    }

    const GameManager_Mine* level = LevelManager();
    // An invisible animal frightens nobody, but without a level manager people still react. Exit
    // has no such test, so someone frightened before the animal vanished still calms down when it
    // leaves.
    if (!o.CompareTag("people") || (level && level->isInvisible)) return;
    // People on a route flee through their own fright volumes.
    if (o.GetComponentInParent<NpcController>()) {
        Log::Info("NPC RUN");
        return;
    }
    if (Controller* person = StandingPerson(o)) person->isDangerAround = true;
}

void PlayerTrigger::OnTriggerExit(Collider& other) {
    if (!CompareTag("Body")) return;
    GameObject& o = other.gameObject();
    if (o.CompareTag("people")) {
        if (NpcController* walker = o.GetComponentInParent<NpcController>()) {
            Log::Info("NPC Patrol");
            const int count = static_cast<int>(walker->WayPoint.size());
            // The new path is drawn from the size of the walker's own WayPoint list, which is why
            // an empty list has to be handled apart.
            if (count > 0) walker->path = Random::Range(0, count);
            else Log::Warning(walker->gameObject().Path() + " has no WayPoint to patrol to; its path stays " +
                              std::to_string(walker->path));
        }
        if (Controller* person = StandingPerson(o)) {
            // Danger is cleared first, then the run animation ends, the agent halts and idle
            // begins. The agent is stopped only while it is on the nav mesh, and a person lacking
            // an animator or agent skips just those steps.
            person->isDangerAround = false;
            if (person->anims) person->anims->SetBool("run", false);
            if (person->agent && person->agent->isOnNavMesh()) person->agent->Stop();
            if (person->anims) person->anims->SetBool("idle", true);
        }
    }
    if (o.CompareTag("Water")) {
        // Leaving the water is what restores the land height; entering a beach volume does not
        // touch the capsule.
        SetCapsuleHeight(BeachOffset);
        if (AlligatorController* animal = Animal()) {
            animal->inWater = false;
            animal->SFX = true;
        }
    }
}

}  // namespace sj
