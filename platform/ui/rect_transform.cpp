/*
 * Registers the layout fields and answers questions of place and size through FrameOf, which gives
 * an element's local rectangle, screen scale and origin. SetParent runs the layout backwards: from
 * the frame before the move it finds the values that give the same frame under the new parent.
 */
#include "platform/ui/rect_transform.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/ui/ui_layout.h"

namespace sj {

static const bool registered = RegisterComponent<RectTransform>("RectTransform", [](auto& t) {
    t.Field("anchorMin", &RectTransform::anchorMin);
    t.Field("anchorMax", &RectTransform::anchorMax);
    t.Field("pivot", &RectTransform::pivot);
    t.Field("anchoredPosition", &RectTransform::anchoredPosition);
    t.Field("sizeDelta", &RectTransform::sizeDelta);
});

namespace {

bool Usable(float s) { return std::isfinite(s) && std::fabs(s) > 1e-6f; }

}  // namespace

Rect RectTransform::rect() const { return FrameOf(gameObject()).local; }

void RectTransform::SetParent(Transform* parent, bool worldPositionStays) {
    if (!worldPositionStays) {
        transform().SetParent(parent, false);
        return;
    }
    // Taken before the move, since the frame depends on the parents.
    const UiFrame before = FrameOf(gameObject());
    transform().SetParent(parent, false);
    const UiFrame parentFrame = parent ? FrameOf(parent->gameObject()) : ScreenFrame();
    const Vector2 ps = parentFrame.scale;
    // The parent has already changed here; scale, size and position keep their old values, as
    // dividing by such a scale would give huge or infinite ones.
    if (!Usable(ps.x) || !Usable(ps.y)) return;  // a parent squashed flat: nothing to keep

    // Same scale on the screen, same size in its own units, same pivot point on the screen.
    const Vector3 ls = transform().localScale();
    // An element at screen scale 2 under a parent at scale 4 gets a localScale of 0.5.
    transform().SetLocalScale({before.scale.x / ps.x, before.scale.y / ps.y, ls.z});
    const Vector2 parentMin = parentFrame.local.min(), parentSize = parentFrame.local.size();
    const Vector2 aMin = parentMin + Vector2{parentSize.x * anchorMin.x, parentSize.y * anchorMin.y};
    const Vector2 aMax = parentMin + Vector2{parentSize.x * anchorMax.x, parentSize.y * anchorMax.y};
    const Vector2 span = aMax - aMin;
    // For an element 200 wide in a parent 300 wide, anchors 0 and 1 give -100, and equal anchors
    // give 200.
    sizeDelta = before.local.size() - span;
    const Vector2 pivotAt = parentFrame.ToLocal(before.origin);
    anchoredPosition = pivotAt - (aMin + Vector2{span.x * pivot.x, span.y * pivot.y});
}

Rect ScreenRectOf(const RectTransform& element) { return FrameOf(element.gameObject()).Screen(); }
Rect ScreenRectOf(const GameObject& object) { return FrameOf(object).Screen(); }

}  // namespace sj
