/*
 * Counts down checkHuntDelay and then alarms the animals in reach; the first alarm comes one full
 * delay after the start.
 */
#include "game/npc/hunter_handler.h"

#include "game/npc/intelligent_ai.h"
#include "game/npc/npc_health_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics/physics.h"

namespace sj {

static const bool registered = RegisterComponent<HunterHandler>("HunterHandler");

void Register(TypeBuilder<HunterHandler>& t) {
    t.Field("scareDist", &HunterHandler::scareDist);
    t.Field("checkHuntDelay", &HunterHandler::checkHuntDelay);
}

void HunterHandler::Start() { tempTime = checkHuntDelay; }

void HunterHandler::Update() {
    // One sphere overlap every few seconds for the whole level, not one a frame.
    tempTime -= Time::deltaTime();
    if (tempTime > 0) return;
    ScareHunt();
    tempTime = checkHuntDelay;
}

void HunterHandler::ScareHunt() {
    for (Collider* other : Physics::OverlapSphere(transform().position(), scareDist)) {
        // The health component has to sit on the collider's own object, while the AI may sit on a
        // parent. An animal with several such colliders in reach is alarmed once for each.
        if (!other->GetComponent<NpcHealthManager>()) continue;
        if (IntelligentAI* animal = other->GetComponentInParent<IntelligentAI>()) animal->FireHeardHandling();
    }
}

}  // namespace sj
