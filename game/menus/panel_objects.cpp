/*
 * Looks up children by index with a range check, and centres a highlight on a new parent.
 */
#include "game/menus/panel_objects.h"

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

namespace sj::menu {

GameObject* ChildAt(const GameObject& parent, int index) {
    if (index < 0 || index >= parent.transform().childCount()) return nullptr;
    return &parent.transform().GetChild(index)->gameObject();
}

void CentreUnder(GameObject& highlight, GameObject& target) {
    RectTransform* rect = highlight.GetComponent<RectTransform>();
    if (!rect) {
        highlight.transform().SetParent(&target.transform(), false);
        return;
    }
    rect->SetParent(&target.transform());
    const Vector2 size = rect->rect().size();  // the anchors change: keep the size they gave
    rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
    // With both anchors at one point nothing stretches, so sizeDelta is the full size: a measured
    // 120 by 80 stays 120 by 80.
    rect->sizeDelta = size;
    rect->anchoredPosition = {0, 0};
}

}  // namespace sj::menu
