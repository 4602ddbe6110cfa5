/*
 * Passes the volume's RunDirection to the linked NpcController when an object with PlayerTag
 * enters; several volumes with different directions can serve one person, each choosing its own
 * way to flee.
 */
#include "game/npc/scared_find_direction.h"

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

namespace sj {

static const bool registered = RegisterComponent<ScaredFindDirection>("ScaredFindDirection", [](auto& t) {
    t.Field("m_NpcController", &ScaredFindDirection::m_NpcController);
    t.Field("RunDirection", &ScaredFindDirection::RunDirection);
    t.Field("PlayerTag", &ScaredFindDirection::PlayerTag);
});

void ScaredFindDirection::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag(PlayerTag)) return;
    m_NpcController->RunScared(RunDirection);
}

}  // namespace sj
