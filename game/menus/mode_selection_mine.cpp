/*
 * Lets the player choose a mode by tapping its button and hands the choice to the later panels
 * through the saved mode. Each showing refreshes the coins, opens the unlocked modes and disables
 * Play; ModeSelect then holds the tapped index in temp and enables Play. Only OnPress_Play writes
 * that index to the store, so going back leaves the saved mode as it was.
 */
#include "game/menus/mode_selection_mine.h"

#include <string>

#include "game/common/pref_keys.h"
#include "game/menus/menu_calls.h"
#include "game/menus/menu_loader.h"
#include "game/menus/panel_objects.h"
#include "game/util/utility_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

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

namespace {
constexpr int kLockBadgeChild = 2;  // the third child of a mode's button
}  // namespace

// A mode has to be tapped again on every visit before Play goes on.
void ModeSelection_Mine::OnEnable() {
    menu::ShowCash(*CoinsTxt);
    CheckModesStatus();
    _menuLoader = Ref<MenuLoader>(GetComponentInParent<MenuLoader>());
    PlayBtn->SetInteractable(false);
}

// Only a saved 1 opens a mode; any other value leaves the look the scene gives it.
void ModeSelection_Mine::CheckModesStatus() {
    // A button's place in Modes is also the number in its unlock key, so reordering the buttons
    // would hand saved unlocks to other modes.
    for (std::size_t i = 0; i < Modes.size(); ++i) {
        if (Prefs::GetInt(keys::UnlockMode(static_cast<int>(i)), 0) != 1) continue;
        GameObject& mode = *Modes[i];
        mode.SetActive(true);
        // Locks may be shorter than Modes or have empty entries: with four modes and three locks,
        // mode 3 opens with no lock to hide.
        if (i < Locks.size() && Locks[i]) Locks[i]->SetActive(false);
        if (auto* button = mode.GetComponent<Button>()) button->SetInteractable(true);
        if (GameObject* badge = menu::ChildAt(mode, kLockBadgeChild)) badge->SetActive(false);
    }
}

// An index outside the buttons is logged and ignored, which leaves the earlier choice, the glow
// and Play untouched.
void ModeSelection_Mine::ModeSelect(int index) {
    if (index < 0 || index >= static_cast<int>(Modes.size())) {
        Log::Warning("ModeSelection_Mine: there is no mode " + std::to_string(index) + " (" +
                     std::to_string(Modes.size()) + " modes)");
        return;
    }
    temp = index;
    PlayBtn->SetInteractable(true);
    menu::PlaySfx(&UtilityManager::clicksfx);
    glowObj->SetActive(true);
    menu::CentreUnder(*glowObj, *Modes[static_cast<std::size_t>(index)]);
}

void ModeSelection_Mine::OnPress_Play() {
    // Saved before the flow moves on, because the environment and level panels read the mode as
    // soon as they are enabled.
    Prefs::SetInt(keys::Mode, temp);
    menu::ShowInterstitial();
    _menuLoader->EnableNextMenu();
    menu::PlaySfx(&UtilityManager::nextSfx);
}

void ModeSelection_Mine::OnPress_Back() {
    menu::ShowInterstitial();
    // This hides the panel before the effect is played; the sound still comes, as it belongs to
    // the shared player and not to the panel.
    _menuLoader->PreviousMenu();
    menu::PlaySfx(&UtilityManager::backsfx);
}

void ModeSelection_Mine::PlaySound(Ref<AudioClip> clip) { menu::PlayClip(clip); }

}  // namespace sj
