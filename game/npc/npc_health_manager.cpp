/*
 * Turns the first bite on a victim into its death and all that follows. AplyDamage runs the
 * sequence in one call: it stops the victim, announces the healing, shows blood and body at mounts
 * on the player's animal, schedules the removal and reports the kill. Results for the player and
 * the level leave as published events, so neither is called directly. IsAlive is the guard that
 * lets the sequence happen once.
 */
#include "game/npc/npc_health_manager.h"

#include "game/common/hunt_events.h"
#include "game/common/hunt_view.h"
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

GameObject* PlayerAnimal() {
    const HuntView* hunt = HuntView::Current();
    return hunt ? hunt->Animal() : nullptr;
}

Transform* MountOnPlayer(HuntView::Mount m) {
    const HuntView* hunt = HuntView::Current();
    return hunt ? hunt->AnimalMount(m) : nullptr;
}

// Holds the player's animal in its eating clip (and the camera in its eating move), or lets it go.
void HoldPlayerEating(bool eating) {
    // The event names its animal, and AlligatorController ignores one that names another.
    if (GameObject* animal = PlayerAnimal()) Publish(AnimalEating{*animal, eating});
}

// A copy of `original` held at `mount`, removing itself after a while.
void ShowAt(const Ref<GameObject>& original, Transform* mount) {
    if (!original || !mount) return;
    GameObject& copy = Instantiate(*original, mount->position(), mount->rotation(), mount);
    // The keyword class is needed: the function sj::Destroy hides the component type of the same
    // name.
    copy.AddComponent<class Destroy>();
}

void PlayDeathSound(GameObject& victim, const Ref<AudioClip>& clip) {
    if (AudioSource* source = victim.GetComponent<AudioSource>()) source->PlayOneShot(clip);
}

}  // namespace

void NpcHealthManager::Start() {
    // Overwrites whatever the registered Currenthealth and IsAlive were set to.
    Currenthealth = MaximumHealth;
    IsAlive = true;
    anim = GetComponent<Animator>();
}

void NpcHealthManager::AplyDamage(float) {
    // Any bite kills: the health goes, whatever the bite's damage.
    Currenthealth -= Currenthealth;
    // The victim can linger for DestroyTime; a further bite in that time stops here, so healing,
    // blood and kill report are not repeated.
    if (!IsAlive) return;
    if (anim) {
        anim->SetBool("dead", true);
        anim->SetBool("idle", false);
        anim->SetBool("run", false);
    }
    if (NavMeshAgent* agent = GetComponent<NavMeshAgent>(); agent && agent->isOnNavMesh()) agent->Stop();
    if (CapsuleCollider* capsule = GetComponent<CapsuleCollider>()) capsule->SetEnabled(false);
    if (GameObject* animal = PlayerAnimal()) Publish(AnimalHealed{*animal, IncreasePlayerHealth});

    if (Eatable) {
        ShowAt(DeadBlood, MountOnPlayer(HuntView::Mount::Blood));
        // A zero delay would fall due after the victim's removal at the end of this frame.
        if (DestroyTime > 0) Invoke(&NpcHealthManager::StarttheplayerWalk, DestroyTime);
        if (useDeadobj) HoldPlayerEating(true);
    }
    sj::Destroy(gameObject(), DestroyTime);
    // Cleared before ReportKill, so StillToCatch() is already false when the kill event goes out.
    IsAlive = false;
    // Must come after the hold above: with DestroyTime 0 and useDeadobj the events go out as
    // eating true, then false, and the animal ends up free. In the other order it would stay held.
    if (Eatable && DestroyTime <= 0) StarttheplayerWalk();  // no eating pause at all

    // A victim tagged neither Animal nor Human gets no body and no kill report, though its healing
    // and removal are already under way.
    if (CompareTag("Animal")) {
        if (useDeadobj) {
            ShowAt(DeadAnimal, MountOnPlayer(HuntView::Mount::Eat));
            // The copy at the mount takes the victim's place, so the victim is hidden at once. Its
            // removal is still pending, which keeps the object there for the kill event.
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
        ShowAt(DeadAnimal, MountOnPlayer(HuntView::Mount::HumanEat));
        gameObject().SetActive(false);
        ReportKill();
    }
}

void NpcHealthManager::StarttheplayerWalk() { HoldPlayerEating(false); }

void NpcHealthManager::ReportKill() { Publish(VictimKilled{gameObject(), ItemOflevel}); }

}  // namespace sj
