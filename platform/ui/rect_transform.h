#pragma once
// RectTransform: where a UI element sits in its parent's rectangle, in canvas units, y up.
// The anchors are fractions of the parent's rectangle (apart, the element stretches with it);
// the pivot is a fraction of the element itself; anchoredPosition moves the pivot away from the
// anchors' reference point; sizeDelta is the size beyond what the anchors span. The object's
// Transform localScale (x, y) scales the element about its pivot; its rotation is not used.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/rect.h"

namespace sj {

class GameObject;

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};

    // Its own rectangle in canvas units, relative to its pivot.
    Rect rect() const;
    // Moves the element under another parent. worldPositionStays keeps its place and size on
    // the screen (position, size and scale are worked out again); otherwise its layout values
    // are kept as they are and it is laid out anew in the new parent.
    void SetParent(Transform* parent, bool worldPositionStays = true);
};

// Where an element is on the screen (pixels, origin bottom left, y up), through its parents and
// its canvas's scale. An object without a RectTransform fills its parent; one under no canvas
// is laid out against the whole screen at scale 1.
Rect ScreenRectOf(const RectTransform& element);
Rect ScreenRectOf(const GameObject& object);

}  // namespace sj
