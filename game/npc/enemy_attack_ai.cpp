#include "game/npc/enemy_attack_ai.h"

#include <optional>

#include "game/common/hunt_events.h"
#include "game/common/hunt_view.h"
#include "platform/anim/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/sphere_collider.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"

namespace sj {

static const bool registered = RegisterComponent<EnemyAttackAI>("EnemyAttackAI");

// A named function rather than a lambda, because AttackPlayer is private and the class makes this
// function its friend.
void Register(TypeBuilder<EnemyAttackAI>& t) {
    t.Field("isEnemyAlligator", &EnemyAttackAI::isEnemyAlligator);
    t.Field("AttackDamage", &EnemyAttackAI::AttackDamage);
    t.Field("AttackDelay", &EnemyAttackAI::AttackDelay);
    t.Field("LookRadius", &EnemyAttackAI::LookRadius);
    t.Field("Attacksfx", &EnemyAttackAI::Attacksfx);
    t.Field("Health", &EnemyAttackAI::Health);
    t.Field("healthbar", &EnemyAttackAI::healthbar);
    t.Op("MyDamage", &EnemyAttackAI::MyDamage);
    t.Op("CheckInvisible", &EnemyAttackAI::CheckInvisible);
    t.Op("AttackPlayer", &EnemyAttackAI::AttackPlayer);
}

namespace {

constexpr float kFullHealth = 100;
constexpr float kChaseStoppingDistance = 1.5f;
constexpr float kLongIdleAfter = 5;

// The enemy alligator's clips are named apart from the other enemies'.
struct EnemyClips {
    const char *chase, *idle, *longIdle, *bite, *playerInvisible, *death;
};
constexpr EnemyClips kAlligatorClips{"run", "idle", "stun2", "Attack", "stun2", "Death"};
constexpr EnemyClips kOtherClips{"Run", "Idle", "Eating", "Attack Paw", "Idle", "Death"};

GameObject* PlayerAnimal() {
    const HuntView* hunt = HuntView::Current();
    return hunt ? hunt->Animal() : nullptr;
}

// Tells the hunt about the player's animal, when there is one.
template <class E, class... More>
void Tell(More... more) {
    if (GameObject* animal = PlayerAnimal()) Publish(E{*animal, more...});
}

const EnemyClips& ClipsOf(bool alligator) { return alligator ? kAlligatorClips : kOtherClips; }

}  // namespace

void EnemyAttackAI::Start() {
    _NavAgent = GetComponent<NavMeshAgent>();
    anim = GetComponentInChildren<Animation>();  // its own first, then its children's
    Audio = GetComponent<AudioSource>();
}

void EnemyAttackAI::Update() {
    if (healthbar) healthbar->SetFillAmount(Health / kFullHealth);
    if (!_target) return;
    if (isAttacking) {
        FaceTarget();
        return;
    }
    distance = Vector3::Distance(_target->position(), transform().position());
    if (distance <= LookRadius) {
        if (_NavAgent) {
            _NavAgent->SetDestination(_target->position());
            _NavAgent->stoppingDistance = kChaseStoppingDistance;
        }
        FaceTarget();
        Tell<EnemyInReach>(true);
        CrossFade(ClipsOf(isEnemyAlligator).chase);
    } else {
        CrossFade(ClipsOf(isEnemyAlligator).idle);
        time += Time::deltaTime();
        if (time >= kLongIdleAfter) CrossFade(ClipsOf(isEnemyAlligator).longIdle);
    }
}

void EnemyAttackAI::LateUpdate() {
    const HuntView* hunt = HuntView::Current();
    if (hunt && hunt->AnimalHidden()) {
        _target = nullptr;
        if (isAttacking || distance <= LookRadius) {
            isAttacking = false;
            if (Audio) Audio->Stop();
            time = 0;
            CrossFade(ClipsOf(isEnemyAlligator).playerInvisible);
            damageOnce = false;
            Tell<EnemyLostSight>();
            StopRoutine(&EnemyAttackAI::AttackPlayer);
        }
    } else {
        GameObject* player = PlayerAnimal();
        _target = player ? &player->transform() : nullptr;
    }
    if (Player && hunt && Player.get() == hunt->Animal() && hunt->AnimalDead())
        StopRoutine(&EnemyAttackAI::AttackPlayer);
}

void EnemyAttackAI::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player") || !Audio) return;
    Audio->clip = Attacksfx;
    // The sound loops until OnTriggerExit or the player's invisibility stops it.
    Audio->loop = true;
    Audio->Play();
}

void EnemyAttackAI::OnTriggerStay(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    Player = &other.gameObject();
    isAttacking = true;
    CrossFade(ClipsOf(isEnemyAlligator).bite);
    if (_NavAgent) _NavAgent->Stop();
    // One routine a physics tick; all but the one waiting out its delay end at their first pass.
    StartRoutine(&EnemyAttackAI::AttackPlayer);
}

void EnemyAttackAI::OnTriggerExit(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    if (_NavAgent) _NavAgent->Resume();
    isAttacking = false;
    if (Audio) Audio->Stop();
    time = 0;
    StopRoutine(&EnemyAttackAI::AttackPlayer);
    damageOnce = false;
    Tell<EnemyInReach>(false);  // the animal stops biting and cannot fight this one on
}

Routine EnemyAttackAI::AttackPlayer() {
    while (!damageOnce) {
        const HuntView* hunt = HuntView::Current();
        const std::optional<float> health =
            hunt && Player && Player.get() == hunt->Animal() ? hunt->AnimalHealth() : std::nullopt;
        // With no bite dealt the pass ends here: the next physics tick starts a fresh one, and
        // routines do not pile up while a player below zero health stands in the volume.
        if (!health || *health < 0) co_return;
        damageOnce = true;
        Publish(AnimalBitten{*Player, AttackDamage});
        co_await Wait(AttackDelay);
        damageOnce = false;
    }
}

void EnemyAttackAI::MyDamage(float value) {
    Health -= value;
    if (Health > 0) return;
    if (SphereCollider* volume = GetComponent<SphereCollider>()) volume->isTrigger = false;
    Tell<EnemyBeaten>();  // the attack button goes off and the animal stops fighting
    gameObject().SetTag("Animal");
    if (Canvas* bar = GetComponentInChildren<Canvas>()) bar->gameObject().SetActive(false);
    // A carcass stays where it fell: the chase's last destination is dropped.
    if (_NavAgent) _NavAgent->ResetPath();
    CrossFade(ClipsOf(isEnemyAlligator).death);
    SetEnabled(false);
}

// Clears the target only until the next LateUpdate, which fills it again unless the manager's
// isInvisible is set as well.
void EnemyAttackAI::CheckInvisible(bool Isinvicible) {
    if (Isinvicible) _target = nullptr;
}

void EnemyAttackAI::CrossFade(const char* clip) {
    if (anim) anim->CrossFade(clip);
}

// Turns about its own up axis only, so a target above or below does not tip it over.
void EnemyAttackAI::FaceTarget() {
    Vector3 at = _target->position();
    at.y = transform().position().y;
    // A target straight above or below leaves no direction to look in once the heights are made
    // equal.
    if (Vector3::Distance(at, transform().position()) > 0) transform().LookAt(at);
}

}  // namespace sj
