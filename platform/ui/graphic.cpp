/*
 * Registers the colour and pointer flag that images and texts inherit, and looks up the object's
 * RectTransform afresh on each call.
 */
#include "platform/ui/graphic.h"

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

namespace sj {

static const bool registered = RegisterComponent<Graphic>("Graphic", [](auto& t) {
    t.Field("color", &Graphic::color);
    t.Field("raycastTarget", &Graphic::raycastTarget);
});

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

}  // namespace sj
