/*
 * Turns the finger's place on the stick image into axis values for Input. A capture notes where
 * the handle rests, and each position then goes through MoveTo, which limits the offset to the
 * range, shifts the handle and hands the scaled result to Write. Release sends zero through the
 * same Write, so value_ and running_ stay the record that decides whether an axis needs writing
 * again.
 */
#include "platform/packages/virtual_joystick.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/ui/rect_transform.h"

namespace sj {

static const bool registered = RegisterComponent<VirtualJoystick>("VirtualJoystick", [](auto& t) {
    RegisterEnum<VirtualJoystick::AxisOption>("JoystickAxisOption",
                                              {{"Both", 0}, {"OnlyHorizontal", 1}, {"OnlyVertical", 2}});
    t.Field("movementRange", &VirtualJoystick::movementRange);
    t.Field("axesToUse", &VirtualJoystick::axesToUse);
    t.Field("horizontalAxisName", &VirtualJoystick::horizontalAxisName);
    t.Field("verticalAxisName", &VirtualJoystick::verticalAxisName);
    t.Field("runAxisName", &VirtualJoystick::runAxisName);
    t.Field("runThreshold", &VirtualJoystick::runThreshold);
    t.Field("handle", &VirtualJoystick::handle);
});

void VirtualJoystick::Captured(const PointerEvent& e) {
    // The rest position must be stored before MoveTo, which places the handle relative to it.
    if (handle) handleHome_ = handle->anchoredPosition;
    MoveTo(e.position);
}

void VirtualJoystick::MoveTo(Vector2 screenPosition) {
    const Rect screen = ScreenRectOf(gameObject());
    // Canvas units per pixel, from the element's own size against its size on screen.
    float scale = 1;
    if (const RectTransform* rt = gameObject().GetComponent<RectTransform>()) {
        const float w = rt->rect().width;
        if (w > 0 && screen.width > 0) scale = screen.width / w;
    }
    // Here scale holds pixels per canvas unit, hence the division: an image 200 units wide shown
    // 400 pixels wide gives 2, so a 100 pixel drag becomes 50 units, half deflection at a range of
    // 100.
    Vector2 delta = (screenPosition - screen.center()) * (1 / scale);
    if (axesToUse == AxisOption::OnlyHorizontal) delta.y = 0;
    if (axesToUse == AxisOption::OnlyVertical) delta.x = 0;
    const float range = std::isfinite(movementRange) && movementRange > 0 ? movementRange : 1;
    const float length = std::sqrt(delta.x * delta.x + delta.y * delta.y);
    if (!std::isfinite(length)) return;
    // Both parts shrink by the same factor, so a drag past the range keeps its direction and the
    // handle stops on a circle.
    if (length > range) delta = delta * (range / length);
    if (handle) handle->anchoredPosition = handleHome_ + delta;
    Write(delta * (1 / range));
}

void VirtualJoystick::Released() {
    if (handle) handle->anchoredPosition = handleHome_;
    Write({0, 0});
}

void VirtualJoystick::Write(Vector2 v) {
    const int id = GetInstanceID();
    // The comparisons need the previous value_, so it is overwritten only after both axes are
    // dealt with.
    if (v.x != value_.x && axesToUse != AxisOption::OnlyVertical) Input::SetVirtualAxis(horizontalAxisName, v.x, id);
    if (v.y != value_.y && axesToUse != AxisOption::OnlyHorizontal) Input::SetVirtualAxis(verticalAxisName, v.y, id);
    value_ = v;
    const bool running = std::sqrt(v.x * v.x + v.y * v.y) > runThreshold;
    if (running != running_ && !runAxisName.empty()) Input::SetVirtualAxis(runAxisName, running ? 1.0f : 0.0f, id);
    running_ = running;
}

}  // namespace sj
