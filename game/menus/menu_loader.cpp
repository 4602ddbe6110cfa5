#include "game/menus/menu_loader.h"

#include "platform/anim/animator_controller.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/core/registry.h"

namespace sj {

static const bool registered = RegisterComponent<MenuLoader>("MenuLoader", [](auto& t) {
    t.Field("AllMenusParent", &MenuLoader::AllMenusParent).Required();
    t.Field("FakeLoadingPnl", &MenuLoader::FakeLoadingPnl).Required();
    t.Op("EnableNextMenu", &MenuLoader::EnableNextMenu);
    t.Op("PreviousMenu", &MenuLoader::PreviousMenu);
    t.Op("FakeLoading_Continue", &MenuLoader::FakeLoading_Continue);
});

void MenuLoader::OnEnable() {}
void MenuLoader::EnableNextMenu() {}
void MenuLoader::PreviousMenu() {}
void MenuLoader::FakeLoading_Continue() {}

}  // namespace sj
