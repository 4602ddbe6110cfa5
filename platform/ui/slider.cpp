/*
 * Holds a clamped value and mirrors it in the anchors of the fill and the handle. A pointer
 * position becomes a fraction of the track, passes through SetNormalizedValue and SetValue, and
 * ends in Set, which clamps, updates the visuals and then notifies. Changes of range or rounding
 * go through Reclamp instead. Scene data writes the private fields directly, so value() clamps on
 * every read.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace sj {

static const bool registered = RegisterComponent<Slider>("Slider");

void Register(TypeBuilder<Slider>& t) {
    RegisterEnum<Slider::Direction>("SliderDirection",
                                    {{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}});
    t.Base<Selectable>();
    t.Field("fillRect", &Slider::fillRect);
    t.Field("handleRect", &Slider::handleRect);
    t.Field("direction", &Slider::direction);
    t.Field("minValue", &Slider::minValue_);
    t.Field("maxValue", &Slider::maxValue_);
    t.Field("wholeNumbers", &Slider::wholeNumbers_);
    t.Field("value", &Slider::value_);
    t.Field("onValueChanged", &Slider::onValueChanged);
    t.Op("SetValue", &Slider::SetValue);
}

float Slider::Clamp(float v) const {
    // A range given the wrong way round still holds the value between its two ends.
    const float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    // Infinity lands here too, so even a positive one gives the lower end.
    if (!std::isfinite(v)) return lo;
    v = Mathf::Clamp(v, lo, hi);
    return wholeNumbers_ ? std::round(v) : v;
}

float Slider::value() const { return Clamp(value_); }

float Slider::normalizedValue() const {
    // An empty range has no meaningful fraction, so it counts as 0.
    if (minValue_ == maxValue_) return 0;
    return Mathf::InverseLerp(minValue_, maxValue_, value());
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }
void Slider::SetNormalizedValue(float t) {
    if (std::isnan(t)) return;
    // The ends are used as given, not sorted: with minValue 10 and maxValue 0, a t of 0.2 gives 8.
    SetValue(Mathf::LerpUnclamped(minValue_, maxValue_, Mathf::Clamp01(t)));
}

void Slider::Set(float v, bool notify) {
    if (!std::isfinite(v)) {
        Log::Error("Slider " + gameObject().Path() + ": value " + std::to_string(v) + " refused, not a number");
        return;
    }
    // The clamped value, not the raw field: if scene data left 5 in a range of 0..1, setting 1 is
    // no change and stays silent.
    const float old = value();
    value_ = Clamp(v);
    UpdateVisuals();
    // Comes last, so that listeners find the value and the visuals already up to date.
    if (notify && value_ != old) onValueChanged.Invoke(Arg{value_});
}

void Slider::Reclamp() {
    // The raw field, because value() would already apply the new range and hide the change. With 8
    // stored and maxValue lowered to 5, listeners get 5.
    const float old = value_;
    value_ = Clamp(value_);
    UpdateVisuals();
    if (value_ != old) onValueChanged.Invoke(Arg{value_});
}

void Slider::SetMinValue(float v) {
    if (!std::isfinite(v)) return;
    minValue_ = v;
    Reclamp();
}
void Slider::SetMaxValue(float v) {
    if (!std::isfinite(v)) return;
    maxValue_ = v;
    Reclamp();
}
void Slider::SetWholeNumbers(bool on) {
    wholeNumbers_ = on;
    Reclamp();
}

void Slider::OnEnable() { UpdateVisuals(); }

void Slider::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    if (pressed_) MoveTo(e.position);
}

void Slider::OnDrag(const PointerEvent& e) {
    // Checked again on each move, as the slider may have stopped being interactable since the
    // press.
    if (pressed_ && IsInteractable()) MoveTo(e.position);
}

namespace {
bool Horizontal(Slider::Direction d) { return d == Slider::Direction::LeftToRight || d == Slider::Direction::RightToLeft; }
bool Reversed(Slider::Direction d) { return d == Slider::Direction::RightToLeft || d == Slider::Direction::TopToBottom; }
}  // namespace

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const bool horizontal = Horizontal(direction), reversed = Reversed(direction);
    if (RectTransform* fill = fillRect.get()) {
        Vector2 lo{0, 0}, hi{1, 1};
        // A reversed slider moves the low edge instead of the high one: at n = 0.3 the fill spans
        // 0.7..1 of its parent rather than 0..0.3.
        float& moving = reversed ? (horizontal ? lo.x : lo.y) : (horizontal ? hi.x : hi.y);
        moving = reversed ? 1 - n : n;
        fill->anchorMin = lo;
        fill->anchorMax = hi;
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 lo{0, 0}, hi{1, 1};
        // Both anchors meet at this point along the slider's axis, so the handle moves without
        // stretching that way; across it they span the parent.
        const float at = reversed ? 1 - n : n;
        (horizontal ? lo.x : lo.y) = at;
        (horizontal ? hi.x : hi.y) = at;
        handle->anchorMin = lo;
        handle->anchorMax = hi;
    }
}

Rect Slider::TrackRect() const {
    // The track is what the handle (or the fill) moves in.
    const RectTransform* moving = handleRect.get() ? handleRect.get() : fillRect.get();
    const Transform* trackParent = moving ? moving->transform().parent() : nullptr;
    return trackParent ? ScreenRectOf(trackParent->gameObject()) : ScreenRectOf(gameObject());
}

void Slider::MoveTo(Vector2 p) {
    const Rect track = TrackRect();
    const bool horizontal = Horizontal(direction);
    const float length = horizontal ? track.width : track.height;
    // Written as a negation so that a NaN length returns as well as zero.
    if (!(length > 0)) return;
    // On a track starting at x 100 and 200 wide, a pointer at 150 gives 0.25, or 0.75 once
    // reversed.
    float t = horizontal ? (p.x - track.x) / length : (p.y - track.y) / length;
    if (Reversed(direction)) t = 1 - t;
    SetNormalizedValue(t);
}

}  // namespace sj
