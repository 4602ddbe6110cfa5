/*
 * Turns a finger's drag into two virtual input axes. In the Relative style they hold the offset
 * from the press point until release; in Swipe they carry the moves summed over one frame, then
 * return to zero. Moves, release and disabling all go through Write, which sends an axis only when
 * its value changes.
 */
#include "platform/packages/touch_pad.h"

#include <cmath>

#include "platform/input/input.h"

namespace sj {

static const bool registered = RegisterComponent<TouchPad>("TouchPad", [](auto& t) {
    RegisterEnum<TouchPad::Style>("TouchPadStyle", {{"Swipe", 0}, {"Relative", 1}});
    t.Field("style", &TouchPad::style);
    t.Field("horizontalAxisName", &TouchPad::horizontalAxisName);
    t.Field("verticalAxisName", &TouchPad::verticalAxisName);
    t.Field("sensitivity", &TouchPad::sensitivity);
    t.Field("range", &TouchPad::range);
});

void TouchPad::Moved(const PointerEvent& e) {
    if (style == Style::Relative) {
        // With range 100, a drag of 50 gives 0.5 and one of 250 is clamped to 1.
        const float r = std::isfinite(range) && range > 0 ? range : 1;
        const Vector2 offset = (e.position - e.pressPosition) * (1 / r);
        Write({Mathf::Clamp(offset.x, -1.0f, 1.0f), Mathf::Clamp(offset.y, -1.0f, 1.0f)});
        return;
    }
    // Several moves in one frame add up; the sum stands for the frame, then goes.
    frameMove_ += e.delta;
    const float s = std::isfinite(sensitivity) ? sensitivity : 0;
    Write(frameMove_ * s);
    // However many moves a frame brings, one waiting routine clears their sum.
    if (!clearPending_) {
        clearPending_ = true;
        StartRoutine(ClearAtEndOfFrame());
    }
}

void TouchPad::Released() {
    frameMove_ = {};
    Write({0, 0});
}

void TouchPad::OnDisable() {
    PointerCapture::OnDisable();
    clearPending_ = false;  // its end-of-frame clearing stops with it
    Released();
}

Routine TouchPad::ClearAtEndOfFrame() {
    co_await EndOfFrame();
    clearPending_ = false;
    frameMove_ = {};
    Write({0, 0});
}

void TouchPad::Write(Vector2 v) {
    // A non-finite component drops the pair, so both axes keep their last values.
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return;
    if (v.x != value_.x) Input::SetVirtualAxis(horizontalAxisName, v.x, GetInstanceID());
    if (v.y != value_.y) Input::SetVirtualAxis(verticalAxisName, v.y, GetInstanceID());
    value_ = v;
}

}  // namespace sj
