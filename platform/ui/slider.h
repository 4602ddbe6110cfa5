#pragma once
// Slider: a value between minValue and maxValue, moved by the pointer along its track or set in
// code. onValueChanged passes the new value (a float) whenever it changes. fillRect and
// handleRect, when given, are stretched and moved to show the value; the track is the handle's
// (else the fill's) parent rectangle.
#include "platform/core/event.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

namespace sj {

class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    Event onValueChanged;

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    // Always within the range (rounded when wholeNumbers), whatever was set.
    float value() const;
    float normalizedValue() const;
    // Values outside the range are clamped; a value that is not a number is refused with a log line.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    void SetNormalizedValue(float t);
    // A new range or rounding clamps the value again, and notifies if that changed it.
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetWholeNumbers(bool on);
    // Where the pointer moves it along, on the screen.
    Rect TrackRect() const;

    void OnEnable() override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;

private:
    friend void Register(TypeBuilder<Slider>& t);  // slider.cpp: its registration names private members
    float Clamp(float v) const;
    void Set(float v, bool notify);
    void Reclamp();
    void UpdateVisuals();
    void MoveTo(Vector2 screenPoint);

    float minValue_ = 0, maxValue_ = 1, value_ = 0;
    bool wholeNumbers_ = false;
};

}  // namespace sj
