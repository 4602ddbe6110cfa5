/*
 * Registers the two pointer events under the names by which scene data binds operations to them.
 */
#include "platform/ui/event_trigger.h"

#include "platform/core/game_object.h"

namespace sj {

static const bool registered = RegisterComponent<EventTrigger>("EventTrigger", [](auto& t) {
    t.Field("onPointerDown", &EventTrigger::onPointerDown);
    t.Field("onPointerUp", &EventTrigger::onPointerUp);
});
}  // namespace sj
