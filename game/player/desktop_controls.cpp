#include "game/player/desktop_controls.h"

#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/event_trigger.h"

namespace sj {

const bool DesktopControls::registered_ = RegisterComponent<DesktopControls>("DesktopControls", [](auto& t) {
    t.Field("walkDeflection", &DesktopControls::walkDeflection);
    t.Field("mouseSensitivity", &DesktopControls::mouseSensitivity);
    t.Field("attackButton", &DesktopControls::attackButton);
    t.Field("pauseButton", &DesktopControls::pauseButton);
});

void DesktopControls::Update() {}
void DesktopControls::OnDisable() {}
void DesktopControls::Feed(const std::string&, float, float&) {}

}  // namespace sj
