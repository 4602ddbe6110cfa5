#include "game/npc/npc_health_manager.h"

#include "game/level/game_manager_mine.h"
#include "game/player/alligator_controller.h"
#include "game/player/damage_giver.h"
#include "game/util/destroy.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/game_object.h"

namespace sj {

const bool NpcHealthManager::registered_ = RegisterComponent<NpcHealthManager>("NpcHealthManager", [](auto& t) {
    t.Field("MaximumHealth", &NpcHealthManager::MaximumHealth);
    t.Field("Currenthealth", &NpcHealthManager::Currenthealth);
    t.Field("IsAlive", &NpcHealthManager::IsAlive);
    t.Field("isDolphin", &NpcHealthManager::isDolphin);
    t.Field("DestroyTime", &NpcHealthManager::DestroyTime);
    t.Field("DeadAnimal", &NpcHealthManager::DeadAnimal);
    t.Field("DeadBlood", &NpcHealthManager::DeadBlood);
    t.Field("Eatable", &NpcHealthManager::Eatable);
    t.Field("ItemOflevel", &NpcHealthManager::ItemOflevel);
    t.Field("useDeadobj", &NpcHealthManager::useDeadobj);
    t.Field("Deadsfx", &NpcHealthManager::Deadsfx);
    t.Field("IncreasePlayerHealth", &NpcHealthManager::IncreasePlayerHealth);
    t.Op("AplyDamage", &NpcHealthManager::AplyDamage);
    t.Op("StarttheplayerWalk", &NpcHealthManager::StarttheplayerWalk);
});

void NpcHealthManager::Start() {}
void NpcHealthManager::AplyDamage(float) {}
void NpcHealthManager::StarttheplayerWalk() {}

}  // namespace sj
