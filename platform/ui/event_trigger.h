#pragma once
// EventTrigger: pointer down and up on its object, bound in scene data (a hold-to-attack button
// calls one operation as it goes down and another as it comes up).
#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/ui/pointer_handler.h"

namespace sj {

class EventTrigger : public Behaviour, public PointerHandler {
public:
    Event onPointerDown;
    Event onPointerUp;

    void OnPointerDown(const PointerEvent&) override { onPointerDown.Invoke(); }
    void OnPointerUp(const PointerEvent&) override { onPointerUp.Invoke(); }
};

}  // namespace sj
