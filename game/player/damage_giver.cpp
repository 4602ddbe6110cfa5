/*
 * Keeps the player animal's Health and turns contacts, hunt events and the attack button into
 * damage given or taken. Awake subscribes to the hunt, whose events feed RewardHealth, TakeDamage
 * and canAttack. A collision bites people and animals at once but only remembers an enemy, which
 * AttackEnemy hits later. canAttack gates the button, giveEnemyDamage says it is held, and
 * SingleDamage marks the pause between hits.
 */
#include "game/player/damage_giver.h"

#include <cmath>

#include "game/common/hunt_view.h"
#include "game/npc/enemy_attack_ai.h"
#include "game/npc/npc_health_manager.h"
#include "game/player/alligator_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"

namespace sj {

static const bool registered = RegisterComponent<DamageGiver>("DamageGiver", [](auto& t) {
    t.Field("Damage", &DamageGiver::Damage);
    t.Field("EatPosition", &DamageGiver::EatPosition);
    t.Field("HumanEatPosition", &DamageGiver::HumanEatPosition);
    t.Field("BloodPosition", &DamageGiver::BloodPosition);
    t.Field("canAttack", &DamageGiver::canAttack);
    t.Field("Health", &DamageGiver::Health);
    t.Field("throwForce", &DamageGiver::throwForce);
    t.Field("onRevived", &DamageGiver::onRevived);
    t.Op("RewardHealth", &DamageGiver::RewardHealth);
    t.Op("TakeDamage", &DamageGiver::TakeDamage);
    t.Op("Start_ManualAttack", &DamageGiver::Start_ManualAttack);
    t.Op("Stop_ManualAttack", &DamageGiver::Stop_ManualAttack);
    t.Op("AttackEnemy", &DamageGiver::AttackEnemy);
});

namespace {

constexpr float kMaxRewardedHealth = 200;
constexpr float kPropPushRadius = 2;
constexpr float kPowerAttackHit = 30;

AlligatorController* Controller() { return AlligatorController::instance.live(); }

bool PowerAttackRunning() {
    const HuntView* hunt = HuntView::Current();
    return hunt && hunt->PowerAttackRunning();
}

}  // namespace

void DamageGiver::Awake() {
    instance = Ref<DamageGiver>(this);
    ListenToTheHunt();
}

// What the hunt tells this animal: eating heals it, enemies bite it, come within reach of its
// attack button, lose sight of it and are beaten.
void DamageGiver::ListenToTheHunt() {
    // The handlers capture this lambda by value, because the local is gone once the method returns
    // while the events come later.
    const auto mine = [this](const GameObject& animal) { return &animal == &gameObject(); };
    heard_.Listen<AnimalHealed>(*this, [this, mine](const AnimalHealed& e) {
        if (mine(e.animal)) RewardHealth(e.amount);
    });
    heard_.Listen<AnimalBitten>(*this, [this, mine](const AnimalBitten& e) {
        if (mine(e.animal)) TakeDamage(e.damage);
    });
    heard_.Listen<EnemyInReach>(*this, [this, mine](const EnemyInReach& e) {
        if (!mine(e.animal)) return;
        canAttack = e.inReach;
        if (e.inReach) return;
        // Out of the enemy's bite: the bite animation ends and the next hit may come at once.
        if (AlligatorController* c = Controller()) c->AttackbeforeEat = false;
        SingleDamage = false;
    });
    heard_.Listen<EnemyLostSight>(*this, [this, mine](const EnemyLostSight& e) {
        if (mine(e.animal)) SingleDamage = false;
    });
    heard_.Listen<EnemyBeaten>(*this, [this, mine](const EnemyBeaten& e) {
        if (mine(e.animal)) Stop_ManualAttack();
    });
}

void DamageGiver::Update() {
    // The drain runs on one frame in ten, by that frame's time only.
    const float frame = static_cast<float>(Time::frameCount());
    // At a steady 60 frames a second and a Deducthealth of 10, six frames drain 10/60 each, so
    // about 1 health is lost per second, not 10.
    if (std::fmod(frame, interval) == 0 && Health > 0) Health -= Deducthealth * Time::deltaTime();
}

void DamageGiver::OnCollisionEnter(const Collision& collision) {
    GameObject* other = collision.gameObject.get();
    if (!other) return;
    if (other->CompareTag("Animal")) Bite(*other);
    if (other->CompareTag("Human")) Bite(*other);
    // Nothing is hurt here: Enemy stays set after the contact ends, and AttackEnemy and TakeDamage
    // look it up later.
    if (other->CompareTag("AnimalAI")) Enemy = other;
    if (other->CompareTag("sProps") || other->CompareTag("Props"))
        if (Rigidbody* body = collision.rigidbody.get())
            body->AddExplosionForce(throwForce, transform().position(), kPropPushRadius, 0, ForceMode::Force);
}

void DamageGiver::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("AnimalAI") || !PowerAttackRunning()) return;
    // The power attack hits an enemy by touch, for a fixed amount whatever the bite's damage.
    if (EnemyAttackAI* enemy = other.GetComponent<EnemyAttackAI>()) enemy->MyDamage(kPowerAttackHit);
}

void DamageGiver::RewardHealth(float _value) {
    // The ceiling lies above the starting 100: at 195 a reward of 20 gives 215, which the next
    // line cuts to 200.
    if (Health < kMaxRewardedHealth) Health += _value;
    if (Health > kMaxRewardedHealth) Health = kMaxRewardedHealth;
}

void DamageGiver::TakeDamage(float value) {
    Health -= value;
    // Exactly 0 already counts as dead: 20 health and a bite of 20 go on to Dead, with both attack
    // flags cleared first.
    if (Health > 0) return;
    if (const EnemyAttackAI* enemy = Enemy ? Enemy->GetComponent<EnemyAttackAI>() : nullptr; enemy && enemy->Audio)
        enemy->Audio->Stop();
    if (AlligatorController* c = Controller()) {
        c->AttackbeforeEat = false;
        c->isAttack = false;
        c->Dead();
    }
}

// canAttack follows the EnemyInReach events, so a press out of reach does nothing. giveEnemyDamage
// must be set before the routine starts, or its loop would end at the first test.
void DamageGiver::Start_ManualAttack() {
    if (!canAttack) return;
    giveEnemyDamage = true;
    if (AlligatorController* c = Controller()) {
        c->AttackbeforeEat = true;
        c->PlaySound();
    }
    StartRoutine(&DamageGiver::AttackEnemy);
}

// Clearing giveEnemyDamage does not cut the routine short: AttackEnemy ends at its next loop test,
// after any wait in progress.
void DamageGiver::Stop_ManualAttack() {
    giveEnemyDamage = false;
    if (AlligatorController* c = Controller()) {
        c->AttackbeforeEat = false;
        if (c->AS) c->AS->Stop();
    }
}

// A new press in the second after a hit finds SingleDamage set, so its own routine ends at once;
// the earlier one wakes, sees giveEnemyDamage true again and carries on. Released at 0.3 s and
// pressed at 0.5 s, the next hit still comes at 1 s.
Routine DamageGiver::AttackEnemy() {
    // One hit a second while the button is held, on the enemy last bumped into.
    while (!SingleDamage && giveEnemyDamage) {
        if (EnemyAttackAI* enemy = Enemy ? Enemy->GetComponent<EnemyAttackAI>() : nullptr; enemy && enemy->Health >= 0) {
            SingleDamage = true;
            enemy->MyDamage(Damage);
        }
        // The wait also runs when there was no enemy to hit, so an enemy met while the button is
        // held is hit on a later pass.
        co_await Wait(1);
        SingleDamage = false;
    }
}

void DamageGiver::Bite(GameObject& victim) {
    if (AlligatorController* c = Controller()) c->isAttack = true;
    if (NpcHealthManager* health = victim.GetComponent<NpcHealthManager>()) health->AplyDamage(Damage);
}

}  // namespace sj
