#pragma once
// Two thumbs on the touch screen, for the autopilot: everything they do reaches the game as the
// finger events a phone delivers. The left thumb holds the on-screen stick at a deflection; the
// right one swipes the touch pad or holds a button, and taps a button with a finger of its own.
#include "platform/core/math.h"

namespace sj {

class GameObject;

class TouchHands {
public:
    // The stick at this deflection (x right, y up; 0, 0 lifts the thumb).
    void Stick(Vector2 deflection);
    // The right thumb moves across the touch pad for this frame's "Mouse X" (0 lifts it).
    void Swipe(float mouseX);
    // The right thumb holds the button, or lets go of it; true while it holds it.
    bool Hold(GameObject& button, bool hold);
    // A tap on the button's centre; false when it is not on the screen.
    bool Tap(GameObject& button);
    void LiftAll();

private:
    enum class Right { Free, OnPad, OnButton };
    bool Put(int finger, bool& down, Vector2 screenPoint);
    void Lift(int finger, bool& down);

    bool leftDown_ = false, rightDown_ = false;
    Right right_ = Right::Free;
    Vector2 left_, rightAt_;  // where the thumbs are (screen pixels)
};

}  // namespace sj
