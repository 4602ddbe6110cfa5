#include "game/player/damage_giver.h"

#include "game/level/game_manager_mine.h"
#include "game/level/ui_manager.h"
#include "game/npc/npc_health_manager.h"
#include "game/player/alligator_controller.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"

namespace sj {

const bool DamageGiver::registered_ = RegisterComponent<DamageGiver>("DamageGiver", [](auto& t) {
    t.Field("Damage", &DamageGiver::Damage);
    t.Field("EatPosition", &DamageGiver::EatPosition);
    t.Field("HumanEatPosition", &DamageGiver::HumanEatPosition);
    t.Field("BloodPosition", &DamageGiver::BloodPosition);
    t.Field("canAttack", &DamageGiver::canAttack);
    t.Field("Health", &DamageGiver::Health);
    t.Field("throwForce", &DamageGiver::throwForce);
    t.Op("RewardHealth", &DamageGiver::RewardHealth);
    t.Op("TakeDamage", &DamageGiver::TakeDamage);
    t.Op("Start_ManualAttack", &DamageGiver::Start_ManualAttack);
    t.Op("Stop_ManualAttack", &DamageGiver::Stop_ManualAttack);
    t.Op("AttackEnemy", &DamageGiver::AttackEnemy);
});

void DamageGiver::Awake() {}
void DamageGiver::Update() {}
void DamageGiver::OnCollisionEnter(const Collision&) {}
void DamageGiver::OnTriggerEnter(Collider&) {}
void DamageGiver::RewardHealth(float) {}
void DamageGiver::TakeDamage(float) {}
void DamageGiver::Start_ManualAttack() {}
void DamageGiver::Stop_ManualAttack() {}
Routine DamageGiver::AttackEnemy() { co_return; }

}  // namespace sj
