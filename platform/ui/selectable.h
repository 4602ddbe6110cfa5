#pragma once
// Selectable: what buttons and sliders share. A non-interactable one (or one under a canvas
// group that is not interactable) takes no press, and its graphic shows the disabled tint.
#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_handler.h"

namespace sj {

enum class SelectionState { Normal, Pressed, Disabled };

class Selectable : public Behaviour, public PointerHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // none: the graphic on this object
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool IsInteractable() const;
    void SetInteractable(bool on) { interactable = on; }
    SelectionState currentState() const;
    Color StateColor() const;
    Graphic* TargetGraphic() const;

    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnDisable() override;

protected:
    bool pressed_ = false;
};

}  // namespace sj
