#pragma once
// TouchPad: an on-screen area whose finger movement feeds named axes (by default "Mouse X" and
// "Mouse Y"), the touch stand-in for mouse look. Swipe: the axes hold the movement of the
// current frame (pixels x sensitivity) and drop back to 0 at the end of a frame without movement.
// Relative: the axes hold the offset from where the finger went down, full at `range` pixels.
// Letting go puts both to 0. An axis is written only when its value changes, as this pad's own
// share of the name: a pad feeding "Horizontal" does not clobber a joystick's "Horizontal".
#include <string>

#include "platform/core/math.h"
#include "platform/ui/pointer_capture.h"

namespace sj {

class TouchPad : public PointerCapture {
public:
    enum class Style { Swipe, Relative };

    Style style = Style::Swipe;
    std::string horizontalAxisName = "Mouse X";
    std::string verticalAxisName = "Mouse Y";
    float sensitivity = 0.1f;  // swipe: axis units per pixel moved in a frame
    float range = 100;         // relative: pixels from the press point to full deflection

    Vector2 value() const { return value_; }
    bool IsSurface() const override { return true; }
    void OnDisable() override;

protected:
    void Captured(const PointerEvent&) override {}
    void Moved(const PointerEvent& e) override;
    void Released() override;

private:
    Routine ClearAtEndOfFrame();
    void Write(Vector2 v);

    Vector2 value_;
    Vector2 frameMove_;
    bool clearPending_ = false;
};

}  // namespace sj
