#pragma once
// MyButton: an on-screen control polled like a hardware button. Something on the control (an
// EventTrigger) passes its pointer down and up here; a press or a release then reads true for
// exactly the one frame after the frame it happened in.
#include "platform/core/behaviour.h"

namespace sj {

struct PointerEvent;

class MyButton : public Behaviour {
public:
    void OnPointerDown(const PointerEvent&) { OnPointerDown(); }
    void OnPointerUp(const PointerEvent&) { OnPointerUp(); }
    void OnPointerDown();
    void OnPointerUp();

    bool GetButton() const { return state; }  // held now
    bool GetButtonDown() const;               // went down in the previous frame
    bool GetButtonUp() const;                 // came up in the previous frame

private:
    friend void Register(TypeBuilder<MyButton>& t);
    bool state = false;
    int lastPressed = -1;   // frame of the last pointer down; -1: never pressed
    int LastReleased = -1;  // frame of the last pointer up; -1: never released
};

}  // namespace sj
