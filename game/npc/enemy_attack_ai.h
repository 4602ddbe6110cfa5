#pragma once
// EnemyAttackAI: an enemy animal (tag "AnimalAI"). It idles until the player comes within its
// look radius, chases it on the navigation mesh and bites it at a fixed rhythm while the player
// is inside its attack volume (its sphere trigger). The player fights back with the attack
// button; beaten, the enemy dies, turns into an ordinary "Animal" and can be eaten.
#include "platform/core/behaviour.h"

namespace sj {

class Animation;
class AudioClip;
class AudioSource;
class Image;
class NavMeshAgent;

class EnemyAttackAI : public Behaviour {
public:
    bool isEnemyAlligator = false;  // the enemy alligator's clips are named apart
    float AttackDamage = 0;
    float AttackDelay = 1;
    float LookRadius = 0;
    Ref<AudioClip> Attacksfx;
    float Health = 100;
    Ref<Image> healthbar;
    Ref<AudioSource> Audio;  // found at the first run
    Ref<Transform> _target;  // the player while visible

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    void MyDamage(float value);
    void CheckInvisible(bool Isinvicible);

private:
    Routine AttackPlayer();
    void CrossFade(const char* clip);
    void FaceTarget();

    Ref<NavMeshAgent> _NavAgent;
    bool isAttacking = false;
    bool damageOnce = false;
    Ref<GameObject> Player;
    Ref<Animation> anim;
    float distance = 0;
    float time = 0;
    friend void Register(TypeBuilder<EnemyAttackAI>& t);
};

}  // namespace sj
