#include "game/menus/level_selection_mine.h"

#include <algorithm>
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
#include "platform/prefs/prefs_transaction.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace sj {

static const bool registered = RegisterComponent<LevelSelection_mine>("LevelSelection_mine", [](auto& t) {
    t.Field("CashTxt", &LevelSelection_mine::CashTxt).Required();
    t.Field("Levels", &LevelSelection_mine::Levels);
    t.Field("glowObj", &LevelSelection_mine::glowObj).Required();
    t.Field("Playbtn", &LevelSelection_mine::Playbtn).Required();
    t.Field("_mode", &LevelSelection_mine::_mode);
    t.Field("tappedLevel", &LevelSelection_mine::tappedLevel);
    t.Field("currentLevel", &LevelSelection_mine::currentLevel);
    t.Field("isAlreadyAvailed", &LevelSelection_mine::isAlreadyAvailed);
    t.Op("CheckLevels", &LevelSelection_mine::CheckLevels);
    t.Op("OnPress_SelectLevel", &LevelSelection_mine::OnPress_SelectLevel);
    t.Op("OnPress_Play", &LevelSelection_mine::OnPress_Play);
    t.Op("OnPress_Back", &LevelSelection_mine::OnPress_Back);
    t.Op("ShowRewardedVideoForLevel", &LevelSelection_mine::ShowRewardedVideoForLevel);
    t.Op("VideoShown_UnlockNextLevel", &LevelSelection_mine::VideoShown_UnlockNextLevel);
    t.Op("PlaySound", &LevelSelection_mine::PlaySound);
});

namespace {

constexpr int kNumberChild = 0;
constexpr int kLockChild = 1;
constexpr int kBadgeChild = 2;
// The video unlock is offered while the highest open level is at most this one: with ten
// levels, the tenth is the last a video can open.
constexpr int kLastOfferedFrom = 8;

void SetInteractable(GameObject& level, bool on) {
    if (Button* button = level.GetComponent<Button>()) button->SetInteractable(on);
}

void SetChildActive(GameObject& level, int child, bool on) {
    if (GameObject* c = menu::ChildAt(level, child)) c->SetActive(on);
}

}  // namespace

GameObject* LevelSelection_mine::Level(int index) const {
    // Tested while still signed: a negative index cast to size_t would wrap to a huge one.
    if (index < 0 || index >= static_cast<int>(Levels.size())) return nullptr;
    return Levels[static_cast<std::size_t>(index)].get();
}

// Gives -1 for an empty list, so a loop up to it does not run at all.
int LevelSelection_mine::LastLevel() const { return static_cast<int>(Levels.size()) - 1; }

// The saved store can be edited by hand: level 0 is always open, and a value past the panel's
// last level opens them all.
int LevelSelection_mine::SavedUnlocked(int mode, bool report) const {
    const std::string key = keys::UnlockedLevels(mode);
    const int saved = Prefs::GetInt(key, 0);
    // std::clamp needs a low bound no greater than the high one, so the high bound is held at 0
    // for an empty panel. With ten levels, a saved 14 becomes 9 and a saved -2 becomes 0.
    const int valid = std::clamp(saved, 0, std::max(LastLevel(), 0));
    // Only OnEnable asks for the report, so repaints do not log the same value again.
    if (valid != saved && report)
        Log::Warning("Saved " + key + " " + std::to_string(saved) + " is outside 0.." + std::to_string(LastLevel()) +
                     ": taken as " + std::to_string(valid));
    return valid;
}

void LevelSelection_mine::Awake() { instance = Ref<LevelSelection_mine>(this); }

void LevelSelection_mine::OnEnable() {
    // Play waits for a tap on this visit; tempno still holds its earlier value until then.
    Playbtn->SetInteractable(false);
    _mode = Prefs::GetInt(keys::Mode, 0);
    // Needs _mode from the line above, which picks the key. A video unlock does not raise
    // currentLevel afterwards.
    currentLevel = SavedUnlocked(_mode, true);
    _menuLoader = Ref<MenuLoader>(GetComponentInParent<MenuLoader>());
    CheckLevels();
}

void LevelSelection_mine::Update() { menu::ShowCash(*CashTxt); }

void LevelSelection_mine::CheckLevels() {
    const int unlocked = SavedUnlocked(_mode, false);
    for (int j = 0; j <= LastLevel(); ++j) {
        GameObject* level = Level(j);
        if (!level) continue;
        const bool open = j <= unlocked;
        SetInteractable(*level, open);
        SetChildActive(*level, kLockChild, !open);
        // A locked level shows its lock alone: a wide number would show beside it.
        SetChildActive(*level, kNumberChild, open);
        // Only the current offer shows a badge: one left from another mode would sell nothing.
        SetChildActive(*level, kBadgeChild, false);
        // The panel may be hidden (a reward arriving later): its numbers are written all the same.
        if (Text* number = level->GetComponentInChildren<Text>(true)) number->text = std::to_string(j + 1);
    }
    if (unlocked <= kLastOfferedFrom && !isAlreadyAvailed)
        if (GameObject* firstLocked = Level(unlocked + 1)) SetChildActive(*firstLocked, kBadgeChild, true);
}

void LevelSelection_mine::OnPress_SelectLevel(int n) {
    GameObject* level = Level(n);
    if (!level) {
        Log::Warning("LevelSelection_mine has no level button " + std::to_string(n));
        return;
    }
    tappedLevel = n;
    Playbtn->SetInteractable(true);
    menu::PlaySfx(&UtilityManager::clicksfx);
    glowObj->SetActive(true);
    menu::CentreUnder(*glowObj, *level);
}

void LevelSelection_mine::OnPress_Play() {
    Prefs::SetInt(keys::CurrentLevel, tappedLevel);
    // The play scene's countdown takes its limit by "Level" (the scene-based grid's key): without
    // this every level started from here would get the limit of whatever the grid chose last.
    Prefs::SetInt(keys::Level, tappedLevel);
    menu::PlaySfx(&UtilityManager::nextSfx);
    _menuLoader->EnableNextMenu();
}

void LevelSelection_mine::OnPress_Back() {
    _menuLoader->PreviousMenu();
    menu::PlaySfx(&UtilityManager::backsfx);
}

// A video is only shown when watching it would open a level.
bool LevelSelection_mine::CanUnlockByVideo() const {
    const int unlocked = SavedUnlocked(Prefs::GetInt(keys::Mode, 0), false);
    return !isAlreadyAvailed && unlocked <= kLastOfferedFrom && currentLevel + 1 <= LastLevel() && unlocked + 1 <= LastLevel();
}

void LevelSelection_mine::ShowRewardedVideoForLevel() {
    if (!CanUnlockByVideo()) {
        Log::Info("No level to unlock by video: no advert shown");
        return;
    }
    menu::ShowRewardedAd(AdReward::unlockLevel, OnRewardEarned(*this, &LevelSelection_mine::VideoShown_UnlockNextLevel));
}

void LevelSelection_mine::VideoShown_UnlockNextLevel() {
    // The panel's last button is the mode's last level: a video never opens past it, and the
    // saved highest level never names a level the mode does not have.
    if (isAlreadyAvailed) {
        Log::Warning("LevelSelection_mine: a second level unlock for one visit of the menu is refused");
        return;
    }
    const int mode = Prefs::GetInt(keys::Mode, 0);
    const int saved = SavedUnlocked(mode, false);
    if (currentLevel + 1 > LastLevel() || saved + 1 > LastLevel()) {
        Log::Info("Every level of mode " + std::to_string(mode) + " is already unlocked");
        return;
    }
    if (GameObject* next = Level(currentLevel + 1)) {
        SetInteractable(*next, true);
        SetChildActive(*next, kBadgeChild, false);
    }
    isAlreadyAvailed = true;
    const PrefsTransaction unlock;
    Prefs::SetInt(keys::UnlockedLevels(mode), saved + 1);
    CheckLevels();
}

void LevelSelection_mine::PlaySound(Ref<AudioClip> clip) { menu::PlayClip(clip); }

}  // namespace sj
