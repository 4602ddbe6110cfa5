#pragma once
// The autopilot of scripted play: it plays the level as a person would, through the controls
// only. Each frame it looks at what is there to hunt (the live targets of the current stage, an
// active finish zone; or coins when collecting), turns the joystick toward the nearest and walks
// or runs up to it; an enemy animal that comes near is faced and fought first, the attack
// button held while it is within reach and the button may bite (leaning in when the bites do not
// land). Places to reach or hold come
// last, and a finish zone only while the animal can be seen.
// With tactics (the level report), it plays as a seasoned player: out-numbered or hurt it turns
// invisible with the power-up button, in a fight it presses the boosted attack (the power attack
// when hurt), and low on health it eats a beaten enemy or a
// stray animal close by first. Scripts leave tactics off and press the power-ups themselves. It calls no game operation and
// writes no game field: everything it does, a finger could do.
// Human plays with a person's limits instead: it decides at most every 0.25 s of game time,
// presses only the keys W, A, S, D, Shift and Space (through the desktop controls, as a keyboard
// does), and knows only what the play camera shows (and where it last saw a target). Between
// decisions its keys stay as they are, but for a tap of A or D that it lets go of on time.
#include <string>

#include "app/touch_hands.h"
#include "platform/core/math.h"

namespace sj {

class Engine;
class GameObject;

class Autopilot {
public:
    enum class Goal { Off, Hunt, Collect, Human };

    // Off lets go of every control it holds.
    void SetGoal(Goal goal);
    Goal goal() const { return goal_; }
    void SetTactics(bool on) { tactics_ = on; }
    // With touch, its stick, steering and buttons are fingers on the touch screen (two thumbs,
    // as a phone is held) instead of the on-screen controls' axes and presses.
    void SetTouch(bool on);
    // Once before each frame while a goal is set.
    void Drive(Engine& engine);

    // Joystick values for reaching `target` from `position` facing `forward` (x and z only):
    // turn on the spot when it lies well to the side, walk while the heading is still off, run
    // straight at it once facing it. Public for tests.
    struct Stick {
        float vertical = 0, horizontal = 0, mouseX = 0;
    };
    static Stick Steer(const Vector3& position, const Vector3& forward, const Vector3& target);

private:
    GameObject* Player() const;
    GameObject* NearestGoal(const Vector3& from) const;
    GameObject* NearestFood(const Vector3& from) const;
    void HoldAttack(bool hold);
    // Presses power-up button `button` (HUD order) when it is lit; true when pressed.
    bool PressPowerUp(int button);
    // False once the enemy's health has stood still for a while during the fight.
    bool BitesLand(const GameObject& enemy);
    void Write(const Stick& s);

    // The human goal: a decision every kDecide seconds, carried out through the keys.
    struct Keys {
        bool w = false, a = false, s = false, d = false, shift = false, space = false;
        float tap = 0;  // seconds after the decision to let go of A or D (0: hold them)
    };
    void DriveByKeys();
    Keys Decide(const GameObject& player);
    // A goal the play camera shows now, else the one last seen while it is still live.
    GameObject* SeenGoal(const Vector3& from);
    void Press(const Keys& k);
    double nextDecision_ = 0, tapEnds_ = -1;
    Keys held_;
    const GameObject* remembered_ = nullptr;
    Vector3 rememberedAt_;
    double unstickUntil_ = -1;

    Goal goal_ = Goal::Off;
    bool tactics_ = false;
    bool touch_ = false;
    TouchHands hands_;
    bool attackHeld_ = false;
    // Getting unstuck: when the distance to the goal has not shrunk for a while, back off and
    // turn away for a moment before trying again.
    float bestDistance_ = 1e9f;
    int framesWithoutProgress_ = 0;
    int unstickFrames_ = 0;
    const GameObject* lastGoal_ = nullptr;
    const GameObject* fought_ = nullptr;
    float foughtHealth_ = 0;
    int framesWithoutHit_ = 0;
};

}  // namespace sj
