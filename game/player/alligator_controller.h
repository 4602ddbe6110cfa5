#pragma once
// AlligatorController: moves the player's animal on the playing plane from the joystick (walk,
// swim, turn, run with the touch axis steering the camera too), and picks its clips and sounds:
// the bite, the eating loop, the death. On every playable animal; isAlligator switches the clips
// in which the alligator differs.
#include <optional>

#include "game/common/hunt_events.h"
#include "platform/core/behaviour.h"
#include "platform/core/class_wide.h"
#include "platform/core/math.h"

namespace sj {

class Animation;
class AudioClip;
class AudioSource;
class Rigidbody;

class AlligatorController : public Behaviour {
public:
    static inline ClassWide<Ref<AlligatorController>> instance;
    // The clips it plays, so every playable animal has them ("Kick" and "Up" where the scene
    // binds Kick and _downstate).
    static constexpr const char* kClips[] = {"idle",   "walk", "run",   "swim", "swim_idle",
                                             "Attack", "Eat",  "Death", "Kick", "Up"};

    bool isAlligator = false;
    float moveSpeed = 0;
    float turnSpeed = 0;  // degrees per second at full deflection
    float runSpeed = 0;
    Ref<Animation> LegacyAnim;
    bool inWater = false;
    bool isAttack = false;
    bool AttackbeforeEat = false;
    bool ismove = false;
    bool isswim = false;
    Ref<AudioSource> AS;
    Ref<AudioClip> Attackclip;
    Ref<AudioClip> SwimingClip;
    Ref<AudioClip> walkclip;
    Ref<AudioClip> Growls;
    bool SFX = false;
    Ref<GameObject> swimparticle;
    bool isDead = false;
    bool stopwalk = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    void StoptheWalk();
    void StartTheWalk();
    void PlaySound();
    void ATK();
    void AttCK();
    void up();
    void Kick();
    void _downstate();
    void Dead();

private:
    Routine wait1();
    Routine wait();
    void EndOneShot();
    void Nullsound();
    // The steps of the physics tick, in the order they run.
    void HoldStill();
    void WalkForward();
    void LandSounds();
    void WaterSounds();
    void KeyboardRun();
    void TurnByStick();
    void IdleWhenStill();
    void RunAndSteer();
    void ApplyMove();
    void CrossFade(const char* clip);
    void TickFade(const char* clip);  // the physics tick's choice, unless Kick or Up plays
    const char* MoveClip() const { return inWater ? "swim" : "walk"; }
    void LoopSound(const Ref<AudioClip>& clip);
    void RequestMove(float speed);  // from the body's position at the start of the tick
    void Turn(float degrees);       // about the animal's own up axis

    Ref<Rigidbody> rb;
    float xAxix = 0;
    bool oneShot_ = false;  // Kick or Up plays: the physics tick does not change the clip
    Vector3 tickStart_;
    std::optional<Vector3> moveTarget_;
    HuntEars heard_;
    friend void Register(TypeBuilder<AlligatorController>& t);
};

}  // namespace sj
