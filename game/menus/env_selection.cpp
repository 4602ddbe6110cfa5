#include "game/menus/env_selection.h"

#include "platform/anim/animator_controller.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "game/menus/menu_loader.h"
#include "platform/core/registry.h"

namespace sj {

static const bool registered = RegisterComponent<EnvSelection>("EnvSelection", [](auto& t) {
    t.Field("cashTxt", &EnvSelection::cashTxt).Required();
    t.Op("Play", &EnvSelection::Play);
    t.Op("OnPressBackBtn", &EnvSelection::OnPressBackBtn);
    t.Op("PlaySound", &EnvSelection::PlaySound);
});

void EnvSelection::Start() {}
void EnvSelection::Play() {}
void EnvSelection::OnPressBackBtn() {}
void EnvSelection::PlaySound(Ref<AudioClip>) {}

}  // namespace sj
