/*
 * Drives the player's animal in two beats. Each frame, Update pins the height, plays a bite under
 * way and samples the steering axis; each physics tick, FixedUpdate runs a chain of steps that may
 * turn the body, request a move and choose a clip. The steps share moveTarget_, which ApplyMove
 * hands over last. Their clips pass through TickFade, which yields to a Kick or Up, while other
 * callers use CrossFade and interrupt it. AnimalEating events set and clear stopwalk; while it is
 * set, only HoldStill runs.
 */
#include "game/player/alligator_controller.h"

#include "game/common/hunt_view.h"
#include "platform/anim/animation.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"

namespace sj {

static const bool registered = RegisterComponent<AlligatorController>("AlligatorController");

void Register(TypeBuilder<AlligatorController>& t) {
    t.Field("isAlligator", &AlligatorController::isAlligator);
    t.Field("moveSpeed", &AlligatorController::moveSpeed);
    t.Field("turnSpeed", &AlligatorController::turnSpeed);
    t.Field("runSpeed", &AlligatorController::runSpeed);
    t.Field("inWater", &AlligatorController::inWater);
    t.Field("AttackbeforeEat", &AlligatorController::AttackbeforeEat);
    t.Field("ismove", &AlligatorController::ismove);
    t.Field("isswim", &AlligatorController::isswim);
    t.Field("AS", &AlligatorController::AS);
    t.Field("Attackclip", &AlligatorController::Attackclip);
    t.Field("SwimingClip", &AlligatorController::SwimingClip);
    t.Field("walkclip", &AlligatorController::walkclip);
    t.Field("Growls", &AlligatorController::Growls);
    t.Field("SFX", &AlligatorController::SFX);
    t.Field("swimparticle", &AlligatorController::swimparticle);
    t.Field("isDead", &AlligatorController::isDead);
    t.Field("stopwalk", &AlligatorController::stopwalk);
    t.Op("StoptheWalk", &AlligatorController::StoptheWalk);
    t.Op("StartTheWalk", &AlligatorController::StartTheWalk);
    t.Op("PlaySound", &AlligatorController::PlaySound);
    t.Op("ATK", &AlligatorController::ATK);
    t.Op("AttCK", &AlligatorController::AttCK);
    t.Op("up", &AlligatorController::up);
    t.Op("Kick", &AlligatorController::Kick);
    t.Op("_downstate", &AlligatorController::_downstate);
    t.Op("Dead", &AlligatorController::Dead);
    t.Op("wait1", &AlligatorController::wait1);
    t.Op("wait", &AlligatorController::wait);
    t.Op("Nullsound", &AlligatorController::Nullsound);
}

namespace {

constexpr float kHeight = 4.3f;      // the playing plane
// The stick value is widened to double before the comparison: 0.8f becomes about 0.80000001, which
// is above 0.8, so a reading of 0.8f already runs or turns. Against a float constant it would not.
constexpr double kRunOrTurn = 0.8;   // joystick deflection that runs (Vertical) or turns (Horizontal)
constexpr float kBiteLift = 100;

float Vertical() { return Input::GetVirtualAxis("Vertical"); }
float Horizontal() { return Input::GetVirtualAxis("Horizontal"); }

}  // namespace

// An eaten victim holds this animal in its eating clip for a while.
void AlligatorController::Awake() {
    heard_.Listen<AnimalEating>(*this, [this](const AnimalEating& e) {
        if (&e.animal != &gameObject()) return;
        if (e.eating) StoptheWalk();
        else StartTheWalk();
    });
}

void AlligatorController::Start() {
    instance = Ref<AlligatorController>(this);
    LegacyAnim = GetComponent<Animation>();
    if (!LegacyAnim) LegacyAnim = GetComponentInChildren<Animation>();
    rb = GetComponent<Rigidbody>();
    if (AudioSource* own = GetComponent<AudioSource>()) AS = own;
    SFX = false;
    ismove = false;
    isswim = false;
    StartTheWalk();
}

void AlligatorController::Update() {
    const Vector3 at = transform().position();
    // Only y changes: a body pushed up to 4.9 is back at 4.3 on the next frame, with x and z
    // untouched.
    const Vector3 pinned{at.x, kHeight, at.z};
    // Through the body, so the teleport reaches physics now and no move request of the next
    // physics tick is dropped by it.
    if (rb) rb->SetPosition(pinned);
    else transform().SetPosition(pinned);

    // AttCK raises this flag and the ATK scheduled below lowers it half a second later, so the
    // clip and the lift are applied in each frame between.
    if (isAttack) {
        CrossFade("Attack");
        if (rb) rb->AddForce(transform().up() * kBiteLift);
        LoopSound(Attackclip);
        Invoke(&AlligatorController::ATK, 0.5f);
        Invoke(&AlligatorController::Nullsound, 3);
    }
    // Comes after the bite, so with both flags set an alligator fades to Eat, not Attack, in that
    // frame.
    if (AttackbeforeEat) CrossFade(isAlligator ? "Eat" : "Attack");
    // Sampled per frame but used by RunAndSteer per physics tick, so ticks that fall between two
    // frames steer by the same value.
    xAxix = Input::GetVirtualAxis("Mouse X");
}

void AlligatorController::FixedUpdate() {
    // Comes before the stopwalk test, so an eating animal does not drift either.
    HoldStill();
    if (stopwalk) return;
    // Taken before any turn or request, so each request starts from the same point. The reset
    // below keeps last tick's target from being applied again in a tick that requests no move.
    tickStart_ = rb ? rb->position() : transform().position();
    moveTarget_.reset();
    WalkForward();
    if (inWater) WaterSounds();
    else LandSounds();
    KeyboardRun();
    TurnByStick();
    IdleWhenStill();
    RunAndSteer();
    ApplyMove();
}

void AlligatorController::HoldStill() {
    // The animal goes only where it is asked to: what a contact gave its body last tick would
    // otherwise creep and spin it on for ever (nothing damps it).
    if (!rb) return;
    rb->SetVelocity(Vector3::zero());
    rb->SetAngularVelocity(Vector3::zero());
}

void AlligatorController::WalkForward() {
    if (Vertical() <= 0) return;
    RequestMove(moveSpeed);
    TickFade(MoveClip());
}

void AlligatorController::LandSounds() {
    if (swimparticle) swimparticle->SetActive(false);
    if (Vertical() > 0 && !ismove && SFX) {
        LoopSound(walkclip);
        ismove = true;
        isswim = false;
        SFX = false;
    }
    if (Vertical() <= 0 && ismove) {
        SFX = true;
        if (AS) AS->Stop();
        ismove = false;
    }
}

void AlligatorController::WaterSounds() {
    if (Vertical() > 0 && !isswim) {
        if (swimparticle) swimparticle->SetActive(true);
        if (SFX) {
            LoopSound(SwimingClip);
            ismove = false;
            isswim = true;
            SFX = false;
        }
    }
    if (Vertical() <= 0 && isswim) {
        SFX = true;
        if (AS) AS->Stop();
        isswim = false;
        if (swimparticle) swimparticle->SetActive(false);
    }
}

void AlligatorController::KeyboardRun() {
    // Runs straight ahead even with the stick at rest, and in water as well, where RunAndSteer
    // leaves the pace at moveSpeed.
    if (Input::GetDeviceAxis("run") > 0) RequestMove(runSpeed);
}

void AlligatorController::TurnByStick() {
    const float dt = Time::fixedDeltaTime();
    if (static_cast<double>(Horizontal()) < -kRunOrTurn || Input::GetKeyDown("a")) {
        Turn(Horizontal() * dt * turnSpeed);
        xAxix = Input::GetVirtualAxis("Mouse X");
        TickFade(MoveClip());
    }
    if (static_cast<double>(Horizontal()) > kRunOrTurn || Input::GetKeyDown("d")) {
        Turn(Horizontal() * dt * turnSpeed);
        TickFade(MoveClip());
    }
}

void AlligatorController::IdleWhenStill() {
    // A stick pulled back is not 0, so no idle clip is picked then. The && binds tighter than ?:,
    // so swim_idle goes only to an alligator.
    if (Vertical() == 0 && Input::GetVirtualAxis("run") <= 0)
        TickFade(isAlligator && (inWater || AttackbeforeEat || isAttack) ? "swim_idle" : "idle");
}

void AlligatorController::RunAndSteer() {
    if (static_cast<double>(Vertical()) <= kRunOrTurn) return;
    // Half the stick's turning rate: an axis value of 1 with turnSpeed 90 and a tick of 0.02 s
    // gives 0.9 degrees, where full deflection in TurnByStick gives 1.8.
    const float angle = xAxix * Time::fixedDeltaTime() * turnSpeed * 0.5f;
    Turn(angle);
    if (const HuntView* hunt = HuntView::Current(); hunt && hunt->CameraRig())
        hunt->CameraRig()->transform().Rotate(Vector3::up(), angle, Space::Self);
    if (inWater) {
        TickFade("swim");
    } else {
        // Replaces WalkForward's request for this tick. In water that request stands.
        RequestMove(runSpeed);
        TickFade("run");
    }
}

void AlligatorController::ApplyMove() {
    // Only the last request of the tick counts; it is handed over after every turn of the tick,
    // because turning the animal is a teleport of its body.
    if (!moveTarget_) return;
    if (rb) rb->MovePosition(*moveTarget_);
    else transform().SetPosition(*moveTarget_);
}

void AlligatorController::StoptheWalk() {
    CrossFade("Eat");
    stopwalk = true;
}

void AlligatorController::StartTheWalk() {
    CrossFade("idle");
    stopwalk = false;
}

void AlligatorController::PlaySound() { LoopSound(Attackclip); }

void AlligatorController::ATK() { isAttack = false; }

void AlligatorController::AttCK() { isAttack = true; }

void AlligatorController::up() { CrossFade("idle"); }

// Kick and Up play out whatever the stick does (the animal moves on meanwhile); a bite, a meal or
// the death still cuts them short.
void AlligatorController::Kick() {
    // The fade comes before the flag, because CrossFade clears oneShot_; the other way round, the
    // next tick could replace Kick at once.
    CrossFade("Kick");
    oneShot_ = true;
    StartRoutine(&AlligatorController::wait1);
}

void AlligatorController::_downstate() {
    CrossFade("Up");
    oneShot_ = true;
    StartRoutine(&AlligatorController::wait);
}

void AlligatorController::Dead() {
    CrossFade("Death");
    if (AS) AS->PlayOneShot(Growls);
    isAttack = false;
    AttackbeforeEat = false;
    isDead = true;
    Publish(AnimalDied{gameObject()});  // the HUD offers the revive
    // Disabling stops Update and FixedUpdate, so no tick fades Death to another clip.
    SetEnabled(false);
}

Routine AlligatorController::wait1() {
    co_await Wait(1);
    EndOneShot();
}

Routine AlligatorController::wait() {
    co_await Wait(2.7f);
    EndOneShot();
}

void AlligatorController::EndOneShot() {
    if (!oneShot_) return;
    oneShot_ = false;
    CrossFade("idle");
}

void AlligatorController::Nullsound() {
    if (!AS) return;
    AS->Stop();
    AS->clip = nullptr;
}

// Any clip chosen ends a Kick or Up under way, so its timer does not fade that clip to idle.
void AlligatorController::CrossFade(const char* clip) {
    oneShot_ = false;
    if (LegacyAnim) LegacyAnim->CrossFade(clip);
}

void AlligatorController::TickFade(const char* clip) {
    if (!oneShot_) CrossFade(clip);
}

void AlligatorController::LoopSound(const Ref<AudioClip>& clip) {
    if (!AS) return;
    AS->clip = clip;
    AS->Play();
    AS->loop = true;
}

void AlligatorController::RequestMove(float speed) {
    // With speed 6 and a tick of 0.02 s the target lies 0.12 ahead of tickStart_. A walk request
    // at speed 2 made earlier in the tick is overwritten, so the step is 0.12, not 0.16.
    moveTarget_ = tickStart_ + transform().forward() * speed * Time::fixedDeltaTime();
}

void AlligatorController::Turn(float degrees) {
    // The new turn is the right-hand factor, which makes its axis local; swapped, the animal would
    // turn about the world's up axis.
    const Quaternion turned = transform().rotation() * Quaternion::AngleAxis(degrees, Vector3::up());
    if (rb) rb->SetRotation(turned);
    else transform().SetRotation(turned);
}

}  // namespace sj
