/*
 * Registers a component whose scene-bound event is invoked whenever the component is enabled.
 */
#include "game/level/activation_events.h"

namespace sj {

static const bool registered = RegisterComponent<ActivationEvents>("ActivationEvents", [](auto& t) {
    t.Field("onEnable", &ActivationEvents::onEnable);
});

void ActivationEvents::OnEnable() { onEnable.Invoke(); }

}  // namespace sj
