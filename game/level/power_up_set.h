#pragma once
// PowerUpSet: the four power-ups of a level — speed-up, boosted attack, invisibility and power
// attack — for the level manager that owns it. Pressing a button plays the burst at the animal,
// runs the power-up for its time and locks all four buttons meanwhile; the used button then
// refills over 20 s of game time. The scene data (buttons, durations, the invisible look) and the
// flags other components read stay on the level manager; the routines are its operations, by the
// names its buttons and routines use.
#include "platform/core/routine.h"

namespace sj {

class GameManager_Mine;
class Image;

class PowerUpSet {
public:
    static constexpr int kCount = 4;

    explicit PowerUpSet(GameManager_Mine& level) : level_(level) {}

    void Use(int power);          // the burst, then power-up `power` (0..3; another value starts none)
    void TurnButtons(bool on);    // off: all locked; on: every full button but the one used last
    void Refill();                // one frame of the buttons that refill
    void RefillButton(int button);

    Routine SpeedUp();
    Routine BoostAttack();
    Routine Invisiblemode();
    Routine PowerAttack();

private:
    Image* Charge(int button);  // the button's charge image, null (said once) when it has none
    void SetCharge(int button, float amount);
    void ShowTimer(bool on);    // the HUD's power-up countdown
    void Refilled(int button) { refilling_[button] = true; }

    using LevelRoutine = Routine (GameManager_Mine::*)();
    static const LevelRoutine kRoutines[kCount];  // the level manager's, in button order

    GameManager_Mine& level_;
    bool refilling_[kCount] = {};
    int lastUsed_ = 0;  // the power-up pressed last (whatever the value given)
};

}  // namespace sj
