#pragma once
// What a behaviour implements to hear the pointer on its object (or on the children that pass
// the pointer up to it). The topmost raycast target under the pointer is hit; the nearest object
// from it upwards that has a handler takes the press. A handler that got the down always gets
// the up, even if its object was hidden meanwhile, so that hold buttons never stick. A click is
// a down and an up on the same object.
//
//   class HoldButton : public Behaviour, public PointerHandler { void OnPointerDown(...) override; };
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace sj {

class GameObject;

struct PointerEvent {
    int pointerId = 0;      // kMousePointer (-1) for the mouse, 0 and up for fingers
    Vector2 position;       // screen pixels, y up
    Vector2 pressPosition;  // where it went down
    Vector2 delta;          // since the last event of this pointer
    Ref<GameObject> pointerPress;  // the object that took the press
    Ref<GameObject> hit;           // the raycast target first hit by the press
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}  // the pointer moved while pressed on this object
    // An area that other controls may lie on (a touch pad under the buttons), not a control of
    // its own size: the layout check lets controls overlap it.
    virtual bool IsSurface() const { return false; }
};

}  // namespace sj
