#include "game/menus/mode_selection_mine.h"

#include "platform/anim/animator_controller.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "game/menus/menu_loader.h"
#include "platform/core/registry.h"

namespace sj {

static const bool registered = RegisterComponent<ModeSelection_Mine>("ModeSelection_Mine", [](auto& t) {
    t.Field("Modes", &ModeSelection_Mine::Modes);
    t.Field("Locks", &ModeSelection_Mine::Locks);
    t.Field("CoinsTxt", &ModeSelection_Mine::CoinsTxt).Required();
    t.Field("glowObj", &ModeSelection_Mine::glowObj).Required();
    t.Field("PlayBtn", &ModeSelection_Mine::PlayBtn).Required();
    t.Field("temp", &ModeSelection_Mine::temp);
    t.Op("CheckModesStatus", &ModeSelection_Mine::CheckModesStatus);
    t.Op("ModeSelect", &ModeSelection_Mine::ModeSelect);
    t.Op("OnPress_Play", &ModeSelection_Mine::OnPress_Play);
    t.Op("OnPress_Back", &ModeSelection_Mine::OnPress_Back);
    t.Op("PlaySound", &ModeSelection_Mine::PlaySound);
});

void ModeSelection_Mine::OnEnable() {}
void ModeSelection_Mine::CheckModesStatus() {}
void ModeSelection_Mine::ModeSelect(int) {}
void ModeSelection_Mine::OnPress_Play() {}
void ModeSelection_Mine::OnPress_Back() {}
void ModeSelection_Mine::PlaySound(Ref<AudioClip>) {}

}  // namespace sj
