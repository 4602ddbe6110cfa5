#pragma once
// VirtualJoystick: an on-screen stick on a UI image. Dragging the finger away from the image's
// centre pushes the named axes (by default "Horizontal" and "Vertical") from -1 to 1, full
// deflection at movementRange canvas units; letting go puts them back to 0. A run axis, when
// named, reads 1 while the stick is pushed further than runThreshold and 0 otherwise. An axis is
// written only when its value changes, and as this stick's own share of the name, so an idle
// stick never overrides values set by scripts or by other controls feeding the same name.
#include <string>

#include "platform/core/math.h"
#include "platform/ui/pointer_capture.h"

namespace sj {

class RectTransform;

class VirtualJoystick : public PointerCapture {
public:
    enum class AxisOption { Both, OnlyHorizontal, OnlyVertical };

    float movementRange = 100;  // canvas units from the centre to full deflection
    AxisOption axesToUse = AxisOption::Both;
    std::string horizontalAxisName = "Horizontal";
    std::string verticalAxisName = "Vertical";
    std::string runAxisName;    // empty: no run axis
    float runThreshold = 0.8f;  // deflection (0..1) beyond which the run axis reads 1
    Ref<RectTransform> handle;  // the knob that follows the finger; optional

    Vector2 value() const { return value_; }

protected:
    void Captured(const PointerEvent& e) override;
    void Moved(const PointerEvent& e) override { MoveTo(e.position); }
    void Released() override;

private:
    void MoveTo(Vector2 screenPosition);
    void Write(Vector2 v);

    Vector2 value_;
    bool running_ = false;
    Vector2 handleHome_;
};

}  // namespace sj
