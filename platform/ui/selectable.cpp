/*
 * Decides whether a control accepts input and which tint it shows. Pointer down sets the pressed
 * flag, pointer up or disabling clears it, and state and colour are worked out from it on each
 * call, so a change to interactable or to a canvas group needs no notification.
 */
#include "platform/ui/selectable.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas_group.h"

namespace sj {

static const bool registered = RegisterComponent<Selectable>("Selectable", [](auto& t) {
    t.Field("interactable", &Selectable::interactable);
    t.Field("targetGraphic", &Selectable::targetGraphic);
    t.Field("normalColor", &Selectable::normalColor);
    t.Field("pressedColor", &Selectable::pressedColor);
    t.Field("disabledColor", &Selectable::disabledColor);
    t.Op("SetInteractable", &Selectable::SetInteractable);
});

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    // Starts at the object itself. Within a group interactable is tested first, so a blocking
    // group still blocks when it ignores its parents.
    for (const Transform* t = &transform(); t; t = t->parent())
        for (const CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!g->interactable) return false;
            if (g->ignoreParentGroups) return true;
        }
    return true;
}

SelectionState Selectable::currentState() const {
    // Disabled wins over a press still held.
    if (!IsInteractable()) return SelectionState::Disabled;
    return pressed_ ? SelectionState::Pressed : SelectionState::Normal;
}

Color Selectable::StateColor() const {
    switch (currentState()) {
        case SelectionState::Pressed: return pressedColor;
        case SelectionState::Disabled: return disabledColor;
        case SelectionState::Normal: break;
    }
    return normalColor;
}

Graphic* Selectable::TargetGraphic() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return GetComponent<Graphic>();
}

void Selectable::OnPointerDown(const PointerEvent&) { pressed_ = IsInteractable(); }
void Selectable::OnPointerUp(const PointerEvent&) { pressed_ = false; }
// Drops the press at once, so a control enabled again before the pointer comes up does not show as
// pressed.
void Selectable::OnDisable() { pressed_ = false; }

}  // namespace sj
