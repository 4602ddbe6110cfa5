/*
 * Makes the group's four settings available to scene data; Selectable::IsInteractable reads
 * interactable and ignoreParentGroups while climbing the parents.
 */
#include "platform/ui/canvas_group.h"

namespace sj {

static const bool registered = RegisterComponent<CanvasGroup>("CanvasGroup", [](auto& t) {
    t.Field("alpha", &CanvasGroup::alpha);
    t.Field("interactable", &CanvasGroup::interactable);
    t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    t.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
});
}  // namespace sj
