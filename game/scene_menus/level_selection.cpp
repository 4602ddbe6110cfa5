/*
 * Runs the level menu of one mode and hands the chosen level to the loading screen. OnEnable reads
 * the saved mode and its highest open level into mode_ and unlockLevelNum, which later methods
 * rely on, then opens the buttons. LoadLevel only saves the tapped level; Play picks the scene by
 * mode, and Gameplay passes its name to Async_Loading and shows the loading object. Progress lives
 * in the prefs, so UnlockNextLevel writes there and reloads the scene.
 */
#include "game/scene_menus/level_selection.h"

#include <algorithm>

#include "game/common/coin_balance.h"
#include "game/common/pref_keys.h"
#include "game/common/saved_settings.h"
#include "game/scene_menus/async_loading.h"
#include "platform/audio/audio_source.h"
#include "platform/core/application.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/packages/pulse_tween.h"
#include "platform/prefs/prefs.h"
#include "platform/prefs/prefs_transaction.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace sj {

static const bool registered = RegisterComponent<LevelSelection>("LevelSelection", [](auto& t) {
    t.Field("loading", &LevelSelection::loading);
    t.Field("ModeUnlocked", &LevelSelection::ModeUnlocked);
    t.Field("ModeText", &LevelSelection::ModeText);
    t.Field("levelsHolder", &LevelSelection::levelsHolder);
    t.Field("MegaRampMode", &LevelSelection::MegaRampMode);
    t.Field("InfiniteMode", &LevelSelection::InfiniteMode);
    t.Field("TotalEarning", &LevelSelection::TotalEarning);
    t.Field("SoundSource", &LevelSelection::SoundSource);
    t.Field("MUSIC", &LevelSelection::MUSIC);
    t.Field("unlockLevelNum", &LevelSelection::unlockLevelNum);
    t.Op("LoadLevel", &LevelSelection::LoadLevel);
    t.Op("Play", &LevelSelection::Play);
    t.Op("backbtn", &LevelSelection::backbtn);
    t.Op("Freecash", &LevelSelection::Freecash);
    t.Op("UnlockNextLevel", &LevelSelection::UnlockNextLevel);
    t.Op("UnlockLevels", &LevelSelection::UnlockLevels);
    t.Op("Gameplay", &LevelSelection::Gameplay);
});

namespace {

// Keeps a saved number usable as an index: with last 4, a saved 9 gives 4 and -2 gives 0. Only the
// returned value is corrected; the pref keeps what it held.
int Nearest(const std::string& key, int value, int last) {
    const int valid = std::clamp(value, 0, last);
    if (valid != value)
        Log::Warning("Saved " + key + " " + std::to_string(value) + " is outside 0.." + std::to_string(last) +
                     ": taken as " + std::to_string(valid));
    return valid;
}

GameObject* Child(GameObject& button, int index) {
    Transform* child = index < button.transform().childCount() ? button.transform().GetChild(index) : nullptr;
    return child ? &child->gameObject() : nullptr;
}

void SetChildActive(GameObject& button, int index, bool on) {
    if (GameObject* child = Child(button, index)) child->SetActive(on);
}

void SetPulse(GameObject& button, bool on) {
    if (PulseTween* pulse = button.GetComponent<PulseTween>()) pulse->SetEnabled(on);
}

void SetInteractable(GameObject& button, bool on) {
    if (Button* b = button.GetComponent<Button>()) b->SetInteractable(on);
}

void ShowBalance(const Ref<Text>& text) { text->text = std::to_string(Prefs::GetInt(keys::Cash, 0)); }

}  // namespace

int LevelSelection::SavedMode() { return Nearest(keys::Mode, Prefs::GetInt(keys::Mode, 0), kModes - 1); }

int LevelSelection::SavedUnlockedLevel(int mode) {
    const std::string key = keys::UnlockedLevel(mode);
    return Nearest(key, Prefs::GetInt(key, 0), kLevels - 1);
}

// Null for an index outside the list or an empty slot, so callers can pass a level number without
// checking its range first.
GameObject* LevelSelection::LevelButton(int index) const {
    if (index < 0 || index >= static_cast<int>(levelsHolder.size())) return nullptr;
    return levelsHolder[static_cast<std::size_t>(index)].get();
}

void LevelSelection::Awake() {
    if (MUSIC) UseSavedVolume(*MUSIC, keys::Music);
    if (SoundSource) UseSavedVolume(*SoundSource, keys::Sounds);
}

void LevelSelection::OnEnable() {
    Screen::SetSleepTimeout(Screen::NeverSleep);
    instance = Ref<LevelSelection>(this);

    const int bare = Prefs::GetInt(keys::UnlockedLevelPrefix, 0);
    const int savedMode = Prefs::GetInt(keys::Mode, 0);
    Log::Info("UnlockedLevel :" + std::to_string(bare));
    Log::Info("Mode :" + std::to_string(savedMode));
    Log::Info("UnlockedLevel :" + std::to_string(bare) + "Mode :" + std::to_string(savedMode));

    // The mode comes first because it picks the key the unlocked level is read from; Start and
    // UnlockNextLevel use mode_ afterwards.
    mode_ = SavedMode();
    const std::string key = keys::UnlockedLevel(mode_);
    if (Prefs::GetInt(key, 0) != 0) {
        unlockLevelNum = SavedUnlockedLevel(mode_);
    } else {
        Prefs::SetInt(key, 0);
        unlockLevelNum = 0;
    }
    Log::Info("UnlockedLevel :" + std::to_string(Prefs::GetInt(key, 0)));
    UnlockLevels(unlockLevelNum);
    ShowBalance(TotalEarning);
}

// num sets how far the buttons open, while the next-level marker and LoadLevel's check go by
// unlockLevelNum. Every button is closed first, then opened from 0 up: with both numbers at 3,
// buttons 0 to 3 open and button 4 gets the marker. Numbers past the last button are skipped.
void LevelSelection::UnlockLevels(int num) {
    for (const Ref<GameObject>& button : levelsHolder) {
        if (!button) continue;
        SetPulse(*button, false);
        SetInteractable(*button, false);
        SetChildActive(*button, 0, false);
    }
    // The next-level marker, while the mode still has a locked level.
    const int highest = unlockLevelNum;
    if (highest <= kLevels - 2)
        if (GameObject* next = LevelButton(highest + 1)) SetChildActive(*next, 2, true);
    for (int i = 0; i <= num; ++i) {
        GameObject* button = LevelButton(i);
        if (!button) continue;
        SetInteractable(*button, true);
        SetChildActive(*button, 0, true);
    }
}

void LevelSelection::Start() {
    // The loading bar fills by game time, so a time scale left at 0 would keep it from filling.
    Time::SetTimeScale(1);
    // The sixth level of mode 0 (or 1) opens the next mode, with its notice, once.
    static constexpr const char* kNotice[] = {"WILD HUNTING MODE IS UNLOCKED ", "STEALTH MODE IS UNLOCKED "};
    // Levels count from 0, so a saved 5 means the sixth level is open and 4 is not enough. Modes
    // above 1 return here, which also keeps mode_ within the two entries of kNotice.
    if (mode_ > 1 || Prefs::GetInt(keys::UnlockedLevel(mode_), 0) <= 4) return;
    const int next = mode_ + 1;
    Log::Info("Unlock Mode" + std::to_string(next) + std::to_string(Prefs::GetInt(keys::UnlockModePrefix, 0)));
    // This flag is what limits the notice to one showing: it is written below along with the
    // notice and stops later visits here.
    if (Prefs::GetInt(keys::UnlockMode(next), 0) != 0) return;
    const PrefsTransaction unlock;
    ModeUnlocked->SetActive(true);
    ModeText->text = kNotice[mode_];
    Prefs::SetInt(keys::UnlockMode(next), 1);
}

void LevelSelection::LoadLevel(int levelNum) {
    GameObject* tapped = LevelButton(levelNum);
    if (!tapped) {
        Log::Warning("LevelSelection has no level button " + std::to_string(levelNum));
        return;
    }
    for (const Ref<GameObject>& button : levelsHolder)
        if (button) SetPulse(*button, false);
    SetPulse(*tapped, true);  // the highlight follows the tap, locked or not
    // A locked level stops here and the saved choice stays: with unlockLevelNum 3, tapping 4 moves
    // only the highlight.
    if (levelNum > unlockLevelNum) return;
    Prefs::SetInt(keys::Level, levelNum);
    // The level chosen here is the level played: the play scene picks its level by "CurrentLevel".
    Prefs::SetInt(keys::CurrentLevel, levelNum);
    Log::Info("Level :" + std::to_string(Prefs::GetInt(keys::Level, 0)));
}

void LevelSelection::Play() {
    const int mode = SavedMode();
    Gameplay(mode == 2 ? InfiniteMode : MegaRampMode);
}

void LevelSelection::Gameplay(const std::string& name) {
    Log::Info("name :" + name);
    // The name must be in place before the loading object is activated, since its routine copies
    // scenename soon after starting.
    Async_Loading::scenename = name;
    loading->SetActive(true);
}

void LevelSelection::Freecash() {
    AddToBalance(keys::Cash, 500);
    // The label is read back from the prefs, so this has to follow the change to the balance.
    ShowBalance(TotalEarning);
}

void LevelSelection::UnlockNextLevel() {
    // With every level open there is no next one: nothing opens and nothing is written.
    if (unlockLevelNum >= kLevels - 1) {
        Log::Info("Every level of mode " + std::to_string(mode_) + " is already unlocked");
        return;
    }
    if (GameObject* next = LevelButton(unlockLevelNum + 1)) {
        SetInteractable(*next, true);
        SetChildActive(*next, 0, true);
        SetChildActive(*next, 2, false);
    }
    {
        // The block ends the transaction before the reload is requested. unlockLevelNum itself is
        // not raised: from 3, a 4 is saved here and OnEnable reads it back after the reload.
        const PrefsTransaction unlock;
        Prefs::SetInt(keys::UnlockedLevel(mode_), unlockLevelNum + 1);
    }
    SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex);
}

void LevelSelection::backbtn() { SceneManager::LoadScene(scenes::ModeSelecton); }

}  // namespace sj
