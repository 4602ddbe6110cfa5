#pragma once
// NpcHealthManager: the health of every person and animal the player can kill. The first bite
// kills: the victim stops, the player is rewarded with health, the carcass or body and the blood
// show at the player's mount points, an eaten victim holds the player in its eating clip for a
// while, and a victim of the current stage reports its kill to the level manager.
#include "platform/core/behaviour.h"

namespace sj {

class Animator;
class AudioClip;

class NpcHealthManager : public Behaviour {
public:
    float MaximumHealth = 0;
    float Currenthealth = 0;
    bool IsAlive = true;
    bool isDolphin = false;
    float DestroyTime = 0;
    Ref<GameObject> DeadAnimal;
    Ref<GameObject> DeadBlood;
    bool Eatable = false;
    bool ItemOflevel = false;
    bool useDeadobj = false;
    Ref<AudioClip> Deadsfx;
    float IncreasePlayerHealth = 0;

    void Start() override;
    void AplyDamage(float damage);
    // One of the level's targets, not yet caught: what the player is hunting.
    bool StillToCatch() const { return IsAlive && ItemOflevel; }

private:
    void StarttheplayerWalk();
    void ReportKill();  // to the hunt: the level counts a target of the current stage
    Ref<Animator> anim;
    friend void Register(TypeBuilder<NpcHealthManager>& t);
};

}  // namespace sj
