#include "game/menus/env_selection.h"

#include "game/common/pref_keys.h"
#include "game/menus/menu_calls.h"
#include "game/menus/menu_loader.h"
#include "game/util/utility_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/core/time.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/text.h"

namespace sj {

static const bool registered = RegisterComponent<EnvSelection>("EnvSelection", [](auto& t) {
    t.Field("cashTxt", &EnvSelection::cashTxt).Required();
    t.Field("Grounds", &EnvSelection::Grounds);
    t.Field("GroundOfMode", &EnvSelection::GroundOfMode);
    t.Op("Play", &EnvSelection::Play);
    t.Op("OnPressBackBtn", &EnvSelection::OnPressBackBtn);
    t.Op("PlaySound", &EnvSelection::PlaySound);
});

void EnvSelection::OnEnable() { ShowGround(); }

// The card of the chosen mode's ground, the others hidden; a saved mode the panel has no ground
// for (a hand-edited store) shows the first.
void EnvSelection::ShowGround() {
    const int mode = Prefs::GetInt(keys::Mode, 0);
    const bool known = mode >= 0 && mode < static_cast<int>(GroundOfMode.size());
    const int ground = known ? GroundOfMode[static_cast<std::size_t>(mode)] : 0;
    for (std::size_t g = 0; g < Grounds.size(); ++g)
        if (GameObject* card = Grounds[g].get()) card->SetActive(static_cast<int>(g) == ground);
}

// The balance is written once a scene start: coins gained later show on the next visit to the menu.
void EnvSelection::Start() {
    FindMenuLoader();
    Time::SetTimeScale(1);
    menu::ShowCash(*cashTxt);
}

// A press in the very frame the panel appears comes before its Start: find the flow then.
void EnvSelection::FindMenuLoader() {
    if (!_menuLoader) _menuLoader = Ref<MenuLoader>(GetComponentInParent<MenuLoader>());
}

void EnvSelection::Play() {
    menu::PlaySfx(&UtilityManager::nextSfx);
    menu::ShowInterstitial();
    FindMenuLoader();
    _menuLoader->EnableNextMenu();
    Time::SetTimeScale(1);
}

void EnvSelection::OnPressBackBtn() {
    menu::ShowInterstitial();
    menu::PlaySfx(&UtilityManager::nextSfx);
    FindMenuLoader();
    _menuLoader->PreviousMenu();
}

void EnvSelection::PlaySound(Ref<AudioClip> clip) { menu::PlayClip(clip); }

}  // namespace sj
