/*
 * Carries out a victim's death in one pass of AplyDamage: the health drops to zero, the body is
 * stopped, and the player's reward, blood and eating pause follow, found through the level
 * manager's Player. The victim's tag then decides what is seen: a carcass at one of the player's
 * mounts, or the victim's own death clip. StarttheplayerWalk ends the pause by releasing the
 * player's walk and camera, after DestroyTime or at once. IsAlive is the latch that lets all this
 * happen once after Start.
 */
#include "game/npc/npc_health_manager.h"

#include "game/level/game_manager_mine.h"
#include "game/player/alligator_controller.h"
#include "game/player/damage_giver.h"
#include "game/util/destroy.h"
#include "platform/anim/animation.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/capsule_collider.h"

namespace sj {

static const bool registered = RegisterComponent<NpcHealthManager>("NpcHealthManager");

void Register(TypeBuilder<NpcHealthManager>& t) {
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
}

namespace {

GameManager_Mine* Manager() { return GameManager_Mine::instance.get().get(); }

// Null when there is no level manager or it has no player. OnPlayer passes that null on, so its
// callers test one pointer for every missing link.
GameObject* PlayerAnimal() {
    GameManager_Mine* gm = Manager();
    return gm ? gm->Player.get() : nullptr;
}

template <class T>
T* OnPlayer() {
    GameObject* player = PlayerAnimal();
    return player ? player->GetComponent<T>() : nullptr;
}

// The eating camera move: the state machine on the main camera rig's children.
void SetEatingCamera(bool on) {
    GameManager_Mine* gm = Manager();
    if (!gm || !gm->MainCamera) return;
    if (Animator* rig = gm->MainCamera->GetComponentInChildren<Animator>(true)) rig->SetBool("cinamatic", on);
}

// A copy of `original` held at `mount`, removing itself after a while.
void ShowAt(const Ref<GameObject>& original, const Ref<Transform>& mount) {
    if (!original || !mount) return;
    GameObject& copy = Instantiate(*original, mount->position(), mount->rotation(), mount.get());
    // The word class is needed: the function sj::Destroy hides the type of the same name.
    copy.AddComponent<class Destroy>();
}

void PlayDeathSound(GameObject& victim, const Ref<AudioClip>& clip) {
    if (AudioSource* source = victim.GetComponent<AudioSource>()) source->PlayOneShot(clip);
}

}  // namespace

void NpcHealthManager::Start() {
    Currenthealth = MaximumHealth;
    IsAlive = true;
    anim = GetComponent<Animator>();
}

void NpcHealthManager::AplyDamage(float) {
    // Any bite kills: the health goes, whatever the bite's damage.
    Currenthealth -= Currenthealth;
    // A second bite while the body waits out DestroyTime ends here, so it brings no second reward,
    // blood or kill report.
    if (!IsAlive) return;
    if (anim) {
        anim->SetBool("dead", true);
        anim->SetBool("idle", false);
        anim->SetBool("run", false);
    }
    if (NavMeshAgent* agent = GetComponent<NavMeshAgent>(); agent && agent->isOnNavMesh()) agent->Stop();
    // The body can stay in the scene for DestroyTime; with the capsule off, nothing collides with
    // it through that collider.
    if (CapsuleCollider* capsule = GetComponent<CapsuleCollider>()) capsule->SetEnabled(false);
    // Without a giver the victim still dies and its kill is still reported; only the reward and
    // the copies at the mounts are skipped.
    DamageGiver* giver = OnPlayer<DamageGiver>();
    if (giver) giver->RewardHealth(IncreasePlayerHealth);

    if (Eatable) {
        if (giver) ShowAt(DeadBlood, giver->BloodPosition);
        // A zero delay would fall due after the victim's removal at the end of this frame.
        if (DestroyTime > 0) Invoke("StarttheplayerWalk", DestroyTime);
        if (useDeadobj) {
            if (AlligatorController* walker = OnPlayer<AlligatorController>()) walker->StoptheWalk();
            SetEatingCamera(true);
        }
    }
    // Scheduled before the tag is looked at, so a victim with neither tag is removed too.
    sj::Destroy(gameObject(), DestroyTime);
    IsAlive = false;
    // With a DestroyTime of 3 the Invoke above releases the player three seconds on. With 0 the
    // release happens here, after StoptheWalk, whose stop would otherwise last.
    if (Eatable && DestroyTime <= 0) StarttheplayerWalk();  // no eating pause at all

    if (CompareTag("Animal")) {
        if (useDeadobj) {
            // The carcass hangs from the player's mount, not from the victim, so hiding the victim
            // on the next line leaves it in view.
            if (giver) ShowAt(DeadAnimal, giver->EatPosition);
            gameObject().SetActive(false);
        } else if (Animation* clips = GetComponentInChildren<Animation>()) {
            clips->CrossFade("Death");
            if (AudioSource* source = GetComponent<AudioSource>()) {
                source->PlayOneShot(Deadsfx);
                source->SetVolume(0.5f);
            }
            sj::Destroy(gameObject(), DestroyTime);
        } else {
            sj::Destroy(gameObject(), DestroyTime);
            PlayDeathSound(gameObject(), Deadsfx);
        }
        ReportKill();
    } else if (CompareTag("Human")) {
        if (giver) ShowAt(DeadAnimal, giver->HumanEatPosition);
        gameObject().SetActive(false);
        ReportKill();
    }
}

void NpcHealthManager::StarttheplayerWalk() {
    if (AlligatorController* walker = OnPlayer<AlligatorController>()) walker->StartTheWalk();
    SetEatingCamera(false);
}

void NpcHealthManager::ReportKill() {
    if (!ItemOflevel) return;
    if (GameManager_Mine* gm = Manager()) gm->EnemyKilled();
}

}  // namespace sj
