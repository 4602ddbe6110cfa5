#pragma once
// DamageGiver: the player animal's health and fighting. Health drains slowly and is restored by
// eating; bumping into people and animals bites them; props are thrown aside; the attack button
// fights a remembered enemy (one hit a second while held); enemies' bites can kill the animal.
// Bites, meals and enemies reach it as hunt events. What the animal does when a revive gets it up
// is what the scene binds to onRevived.
#include "game/common/hunt_events.h"
#include "platform/core/behaviour.h"
#include "platform/core/class_wide.h"
#include "platform/core/event.h"

namespace sj {

class DamageGiver : public Behaviour {
public:
    static inline ClassWide<Ref<DamageGiver>> instance;

    float Damage = 0;
    Ref<Transform> EatPosition;
    Ref<Transform> HumanEatPosition;
    Ref<Transform> BloodPosition;
    bool SingleDamage = false;
    bool canAttack = false;
    float Health = 100;
    float Deducthealth = 0;
    float throwForce = 0;
    Event onRevived;  // the revive got it up again

    void Awake() override;
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnTriggerEnter(Collider& other) override;

    void RewardHealth(float _value);
    void TakeDamage(float value);
    void Start_ManualAttack();
    void Stop_ManualAttack();
    Routine AttackEnemy();

    GameObject* enemy() const { return Enemy.get(); }

private:
    void Bite(GameObject& victim);  // a person or an animal bumped into
    void ListenToTheHunt();

    Ref<GameObject> Enemy;
    float interval = 10;
    bool giveEnemyDamage = false;
    HuntEars heard_;
};

}  // namespace sj
