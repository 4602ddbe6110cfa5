#pragma once
// Button: a click calls onClick (its bound operations from scene data, then listeners added in
// code), only while the button is active and interactable.
#include "platform/core/event.h"
#include "platform/ui/selectable.h"

namespace sj {

class Button : public Selectable {
public:
    Event onClick;

    // Clicks it, as the pointer would; nothing happens while it is inactive or not interactable.
    void Press();
    void OnPointerClick(const PointerEvent&) override;
};

}  // namespace sj
