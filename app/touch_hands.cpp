#include "app/touch_hands.h"

#include <cmath>

#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/packages/touch_pad.h"
#include "platform/packages/virtual_joystick.h"
#include "platform/ui/rect_transform.h"

namespace sj {
namespace {

// Device finger ids, clear of the ones a person's screen would use first.
constexpr int kLeftThumb = 100, kRightThumb = 101, kTapFinger = 102;

template <class T>
T* Shown() {
    for (T* c : FindObjectsOfType<T>())
        if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

// Screen pixels (y up) to where the touch screen says a finger is (fractions from the top left).
Vector2 Fraction(Vector2 p) {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return {Mathf::Clamp(p.x / w, 0.0f, 1.0f), Mathf::Clamp(1 - p.y / h, 0.0f, 1.0f)};
}

// Pixels per canvas unit of an element, from its own size against its size on the screen.
float PixelsPerUnit(const GameObject& o) {
    const RectTransform* rt = o.GetComponent<RectTransform>();
    const float w = rt ? rt->rect().width : 0;
    return w > 0 ? ScreenRectOf(o).width / w : 1.0f;
}

}  // namespace

bool TouchHands::Put(int finger, bool& down, Vector2 p) {
    const bool ok = Input::InjectFinger(down ? PointerPhase::Move : PointerPhase::Down, finger, Fraction(p));
    down = down || ok;
    return ok;
}

void TouchHands::Lift(int finger, bool& down) {
    if (!down) return;
    const Vector2 at = finger == kLeftThumb ? left_ : rightAt_;
    Input::InjectFinger(PointerPhase::Up, finger, Fraction(at));
    down = false;
}

void TouchHands::Stick(Vector2 d) {
    const VirtualJoystick* stick = Shown<VirtualJoystick>();
    if (!stick || (d.x == 0 && d.y == 0)) {
        Lift(kLeftThumb, leftDown_);
        return;
    }
    const Rect r = ScreenRectOf(stick->gameObject());
    // Down on its centre first; then pushed as far as asked (full at its movement range).
    if (!leftDown_) {
        left_ = r.center();
        Put(kLeftThumb, leftDown_, left_);
    }
    left_ = r.center() + d * (stick->movementRange * PixelsPerUnit(stick->gameObject()));
    Put(kLeftThumb, leftDown_, left_);
}

void TouchHands::Swipe(float mouseX) {
    if (right_ == Right::OnButton) return;
    const TouchPad* pad = Shown<TouchPad>();
    if (!pad || mouseX == 0 || !std::isfinite(mouseX)) {
        if (right_ == Right::OnPad) Lift(kRightThumb, rightDown_);
        right_ = Right::Free;
        return;
    }
    const Rect r = ScreenRectOf(pad->gameObject());
    if (pad->style == TouchPad::Style::Relative) {
        if (right_ != Right::OnPad) Put(kRightThumb, rightDown_, rightAt_ = r.center());
        right_ = Right::OnPad;
        Put(kRightThumb, rightDown_, rightAt_ = r.center() + Vector2{mouseX * pad->range, 0});
        return;
    }
    // A swipe gives its pixels of this frame times the sensitivity; near the pad's edge the
    // thumb lifts and lands again in the middle, as a thumb does.
    const float step = pad->sensitivity > 0 ? mouseX / pad->sensitivity : 0;
    const float next = rightAt_.x + step;
    if (right_ != Right::OnPad || next < r.x + r.width * 0.1f || next > r.xMax() - r.width * 0.1f) {
        Lift(kRightThumb, rightDown_);
        Put(kRightThumb, rightDown_, rightAt_ = r.center());
        right_ = Right::OnPad;
        return;
    }
    Put(kRightThumb, rightDown_, rightAt_ = {next, rightAt_.y});
}

bool TouchHands::Hold(GameObject& button, bool hold) {
    if (!hold) {
        if (right_ == Right::OnButton) Lift(kRightThumb, rightDown_);
        right_ = Right::Free;
        return false;
    }
    if (right_ == Right::OnButton) return true;
    if (!button.activeInHierarchy()) return false;
    Lift(kRightThumb, rightDown_);
    right_ = Right::OnButton;
    return Put(kRightThumb, rightDown_, rightAt_ = ScreenRectOf(button).center());
}

bool TouchHands::Tap(GameObject& button) {
    if (!button.activeInHierarchy()) return false;
    const Vector2 at = Fraction(ScreenRectOf(button).center());
    return Input::InjectFinger(PointerPhase::Down, kTapFinger, at) && Input::InjectFinger(PointerPhase::Up, kTapFinger, at);
}

void TouchHands::LiftAll() {
    Lift(kLeftThumb, leftDown_);
    Lift(kRightThumb, rightDown_);
    right_ = Right::Free;
}

}  // namespace sj
