/*
 * Publishes Button's fields to scene data and sends both a pointer click and a bound Press through
 * one check before onClick runs.
 */
#include "platform/ui/button.h"

#include "platform/core/game_object.h"

namespace sj {

static const bool registered = RegisterComponent<Button>("Button", [](auto& t) {
    t.template Base<Selectable>();
    t.Field("onClick", &Button::onClick);
    t.Op("Press", &Button::Press);
});

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(const PointerEvent&) { Press(); }

}  // namespace sj
