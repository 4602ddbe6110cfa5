/*
 * Routes pointers to UI behaviours. A press goes from a point to the topmost raycast target, then
 * up to the nearest object with active handlers, and is stored in presses_ until its pointer is
 * lifted. Moves and releases look that press up by pointer id, so they go to the original receiver
 * wherever the pointer is now. Handlers can run arbitrary game code, including more routing, so
 * presses are copied or left alone once delivery starts.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_layout.h"

namespace sj {
namespace {

// One active graphic with raycastTarget on is enough; the object's other graphics do not matter.
bool IsTarget(const GameObject& o) {
    for (const Graphic* g : o.GetComponents<Graphic>())
        if (g->raycastTarget && g->isActiveAndEnabled()) return true;
    return false;
}

// Behaviours on the object that hear the pointer, in component order.
std::vector<Ref<Behaviour>> Handlers(const GameObject& o) {
    std::vector<Ref<Behaviour>> out;
    for (const auto& c : o.components()) {
        // Components marked destroyed can still be in the list, so they are filtered out before
        // the cast.
        if (c->IsDestroyed() || !dynamic_cast<PointerHandler*>(c.get())) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->isActiveAndEnabled()) out.emplace_back(b);
    }
    return out;
}

// Starts at the hit itself, so a label without handlers passes the press up to its button. A null
// hit gives null.
GameObject* Receiver(GameObject* hit) {
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        if (!Handlers(t->gameObject()).empty()) return &t->gameObject();
    return nullptr;
}

// A button or slider that is not interactable swallows the pointer without acting on it.
bool Refuses(const GameObject& o) {
    // A single active selectable that is not interactable refuses for the whole object, including
    // its other handlers.
    for (const Selectable* s : o.GetComponents<Selectable>())
        if (s->isActiveAndEnabled() && !s->IsInteractable()) return true;
    return false;
}

using Callback = void (PointerHandler::*)(const PointerEvent&);

// Each reference is resolved just before its call, so a behaviour destroyed by an earlier handler
// yields null and is skipped.
void Deliver(const std::vector<Ref<Behaviour>>& handlers, Callback fn, const char* what, const PointerEvent& e) {
    for (const Ref<Behaviour>& ref : handlers) {
        Behaviour* b = ref.get();
        auto* h = dynamic_cast<PointerHandler*>(b);
        if (!h) continue;
        b->gameObject().engine().Call(*b, what, [&] { (h->*fn)(e); });
    }
}

}  // namespace

// Nodes come in draw order, so the last match is the one on top and the loop must not stop at the
// first. World-space canvases are not in this walk and are not hit.
GameObject* UiHitTest(Vector2 p) {
    std::vector<UiNode> nodes;
    WalkUi(nodes);
    GameObject* top = nullptr;
    for (const UiNode& n : nodes)
        if (n.blocksRaycasts && IsTarget(*n.object) && n.frame.Screen().Contains(p)) top = n.object;
    return top;
}

bool IsPointerOverUi(Vector2 p) { return UiHitTest(p) != nullptr; }

bool HasPointerHandler(const GameObject& object) { return !Handlers(object).empty(); }

// Falls back to the bare hit when nothing handles the pointer, and also returns objects that are
// not interactable. A result here therefore does not mean that PointerDown would accept the press.
GameObject* PressReceiverAt(Vector2 p) {
    GameObject* hit = UiHitTest(p);
    GameObject* r = Receiver(hit);
    return r ? r : hit;
}

GameObject* ClickAt(Vector2 p, int pointerId) {
    UiSystem* ui = UiSystem::Current();
    if (!ui) return nullptr;
    GameObject* took = ui->PointerDown(p, pointerId);
    // The release can destroy the object through its handlers, so it is held by reference and read
    // again afterwards instead of returning the old pointer.
    const Ref<GameObject> keep(took);
    ui->PointerUp(p, pointerId);
    return keep.get();
}

UiSystem* UiSystem::Current() {
    Engine* e = Engine::TryCurrent();
    UiSystem* ui = e ? UiSystem::Find(*e) : nullptr;
    if (!ui) Log::Error("UI: no UI system is installed; pointer events go nowhere");
    return ui;
}

void UiSystem::PollInput() {
    const TimeState& t = Engine::Current().time();
    Input::Poll(t.frameCount, t.unscaledDeltaTime);
    const std::vector<PointerInput> events = Input::framePointerEvents();  // handlers may inject more
    for (const PointerInput& e : events) {
        switch (e.phase) {
            case PointerPhase::Down: PointerDown(e.position, e.pointerId); break;
            case PointerPhase::Move: PointerMove(e.position, e.pointerId); break;
            case PointerPhase::Up: PointerUp(e.position, e.pointerId); break;
        }
    }
}

GameObject* UiSystem::PointerDown(Vector2 p, int pointerId) {
    // One press per pointer id: a second down first ends the old press, with its up and possibly a
    // click, so lookups by id stay unambiguous.
    if (std::any_of(presses_.begin(), presses_.end(), [&](const Press& x) { return x.pointerId == pointerId; }))
        PointerUp(p, pointerId);  // its release was lost
    GameObject* hit = UiHitTest(p);
    GameObject* receiver = Receiver(hit);
    // No press is stored in this case, so the later move and up for this pointer find nothing and
    // do nothing.
    if (!receiver || Refuses(*receiver)) return nullptr;
    Press press{pointerId, Ref<GameObject>(receiver), Ref<GameObject>(hit), Handlers(*receiver), p, p};
    const PointerEvent e{pointerId, p, p, {}, press.receiver, press.hit};
    // Stored before delivery, so a handler asking PressedBy already sees it. Delivery uses the
    // local copy, since a handler that routes more pointers can change the vector.
    presses_.push_back(press);
    Deliver(press.handlers, &PointerHandler::OnPointerDown, "OnPointerDown", e);
    return press.receiver.get();
}

void UiSystem::PointerMove(Vector2 p, int pointerId) {
    for (Press& press : presses_) {
        if (press.pointerId != pointerId) continue;
        // The delta is taken before lastPosition moves on: from (100, 50) to (110, 50) it is (10,
        // 0).
        const PointerEvent e{pointerId, p, press.pressPosition, p - press.lastPosition, press.receiver, press.hit};
        press.lastPosition = p;
        std::vector<Ref<Behaviour>> live;
        // Handlers disabled since the down get no drag, but they stay in the press and still get
        // the up.
        for (const Ref<Behaviour>& h : press.handlers)
            if (h && h->isActiveAndEnabled()) live.push_back(h);
        Deliver(live, &PointerHandler::OnDrag, "OnDrag", e);
        // Returning at once matters: the handlers may have changed presses_, which would
        // invalidate the loop.
        return;
    }
}

void UiSystem::PointerUp(Vector2 p, int pointerId) {
    const auto it =
        std::find_if(presses_.begin(), presses_.end(), [&](const Press& x) { return x.pointerId == pointerId; });
    if (it == presses_.end()) return;
    // Copied and erased before delivery, so a handler that releases the same pointer again finds
    // no press and no second up is sent.
    const Press press = *it;
    presses_.erase(it);
    const PointerEvent e{pointerId, p, press.pressPosition, p - press.lastPosition, press.receiver, press.hit};
    Deliver(press.handlers, &PointerHandler::OnPointerUp, "OnPointerUp", e);
    // A click: released over what took the press, and that still takes presses.
    GameObject* receiver = press.receiver.get();
    // The hit test runs after OnPointerUp, so a receiver that its handlers hid, covered or made
    // non-interactable gets no click.
    if (!receiver || !receiver->activeInHierarchy() || Receiver(UiHitTest(p)) != receiver || Refuses(*receiver)) return;
    // Handlers are gathered anew, so the click follows what is active now, not what was active at
    // the down.
    Deliver(Handlers(*receiver), &PointerHandler::OnPointerClick, "OnPointerClick", e);
}

GameObject* UiSystem::PressedBy(int pointerId) const {
    for (const Press& press : presses_)
        if (press.pointerId == pointerId) return press.receiver.get();
    return nullptr;
}

// Returns a fresh list that callers may walk while releasing. Presses whose receiver is gone are
// left out.
std::vector<int> UiSystem::PointersOn(const GameObject& object) const {
    std::vector<int> out;
    for (const Press& press : presses_)
        if (const GameObject* r = press.receiver.get(); r && r->transform().IsChildOf(object.transform()))
            out.push_back(press.pointerId);
    return out;
}

}  // namespace sj
