#pragma once
// The UI's turn in the frame and its pointer routing. Each frame, right after input is polled,
// the pointer changes of that frame (mouse, fingers, injections) are routed: the topmost active
// raycast target under the pointer is hit (topmost = drawn last: the higher canvas sorting
// order, then later in hierarchy order), and the nearest object from it upwards with a
// PointerHandler takes the press. Objects that are inactive, graphics with raycastTarget off and
// subtrees of a canvas group that blocks no raycasts are not hit; a button or slider that is not
// interactable is hit (it covers what lies below) but takes nothing.
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/system_access.h"
#include "platform/ui/pointer_handler.h"

namespace sj {

class UiSystem : public EngineSystem, public SystemOf<UiSystem> {
public:
    void PollInput() override;
    void SceneUnloading() override { presses_.clear(); }
    void Shutdown() override { presses_.clear(); }

    // Routing now, outside the input queue (scripted play, tests). PointerDown returns the
    // object that took the press, or null.
    GameObject* PointerDown(Vector2 position, int pointerId);
    void PointerMove(Vector2 position, int pointerId);
    void PointerUp(Vector2 position, int pointerId);
    // The object holding that pointer's press, or null.
    GameObject* PressedBy(int pointerId) const;
    // The pointers pressed on this object (or inside it).
    std::vector<int> PointersOn(const GameObject& object) const;

    // The running engine's UI system; null (with a log line) when none was installed.
    static UiSystem* Current();

private:
    struct Press {
        int pointerId;
        Ref<GameObject> receiver, hit;
        std::vector<Ref<Behaviour>> handlers;  // those that got the down get the up
        Vector2 pressPosition, lastPosition;
    };
    std::vector<Press> presses_;
};

// The topmost active raycast target at a screen point (pixels, y up), or null.
GameObject* UiHitTest(Vector2 screenPoint);
bool IsPointerOverUi(Vector2 screenPoint);
// The object that would take a press there (the hit or the nearest handler above it), or null.
GameObject* PressReceiverAt(Vector2 screenPoint);
// Whether an enabled behaviour on the object hears the pointer.
bool HasPointerHandler(const GameObject& object);
// A down and an up at the point through the routing, at once; returns what took the press.
GameObject* ClickAt(Vector2 screenPoint, int pointerId = 0);

}  // namespace sj
