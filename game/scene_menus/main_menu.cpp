/*
 * Runs the title screen around volumes held in two places, the sliders and the saved settings. The
 * sliders are filled from the settings before the first Update, since from then on every frame
 * writes the sliders back and applies the saved values to the audio sources. Buttons open or close
 * panels, add coins or start the routine that loads the shop scene.
 */
#include "game/scene_menus/main_menu.h"

#include "game/common/coin_balance.h"
#include "game/common/pref_keys.h"
#include "game/common/saved_settings.h"
#include "game/common/scene_names.h"
#include "game/util/utility_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/application.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace sj {

// Binds scene data and button events to members by name. The sliders are required because Awake
// and Update use them with no null check.
static const bool registered = RegisterComponent<MainMenu>("MainMenu", [](auto& t) {
    t.Field("LoadingImage", &MainMenu::LoadingImage);
    t.Field("BGMusic", &MainMenu::BGMusic);
    t.Field("soundBar", &MainMenu::soundBar).Required();
    t.Field("MusicBar", &MainMenu::MusicBar).Required();
    t.Field("exitPanel", &MainMenu::exitPanel);
    t.Field("buttontap", &MainMenu::buttontap);
    t.Field("SettingsPannel", &MainMenu::SettingsPannel);
    t.Field("Playercash", &MainMenu::Playercash);
    t.Op("PlayButtonMethod", &MainMenu::PlayButtonMethod);
    t.Op("SettingPannelMethod", &MainMenu::SettingPannelMethod);
    t.Op("CloseDailogue", &MainMenu::CloseDailogue);
    t.Op("GameExit", &MainMenu::GameExit);
    t.Op("Yes", &MainMenu::Yes);
    t.Op("AdShow", &MainMenu::AdShow);
    t.Op("RateUS", &MainMenu::RateUS);
    t.Op("MoreGames", &MainMenu::MoreGames);
});

namespace {

void ShowBalance(Text& text) { text.text = std::to_string(Prefs::GetInt(keys::Cash, 0)); }

}  // namespace

void MainMenu::Awake() {
    soundBar->SetValue(SavedVolume(keys::Sounds));
    MusicBar->SetValue(SavedVolume(keys::Music));
}

void MainMenu::Start() {
    // The first title screen of a run saves full volumes where none is saved yet; a volume the
    // player chose stays.
    if (!soundset) {
        for (const char* key : {keys::Music, keys::Sounds})
            if (!VolumeSaved(key)) Prefs::SetFloat(key, 1.0f);
        // Awake set the sliders before these defaults were saved, so they are set again to match
        // what Update will write back.
        soundBar->SetValue(SavedVolume(keys::Sounds));
        MusicBar->SetValue(SavedVolume(keys::Music));
        soundset = true;
    }
    ApplyVolumes();
    Time::SetTimeScale(1);
    if (Playercash) ShowBalance(*Playercash);
}

void MainMenu::Update() {
    if (Playercash) ShowBalance(*Playercash);
    // A slider moved is saved and heard at once.
    Prefs::SetFloat(keys::Sounds, soundBar->value());
    Prefs::SetFloat(keys::Music, MusicBar->value());
    // Must follow both writes, because it reads the volumes back from the saved settings.
    ApplyVolumes();
}

void MainMenu::ApplyVolumes() {
    if (BGMusic) UseSavedVolume(*BGMusic, keys::Music);
    if (buttontap) UseSavedVolume(*buttontap, keys::Sounds);
    // The audio manager is optional here; without it only this screen's own sources change.
    if (UtilityManager* audio = UtilityManager::instance.get().get()) audio->ApplySavedVolumes();
}

void MainMenu::PlayButtonMethod() {
    if (LoadingImage) LoadingImage->SetActive(true);
    StartRoutine(LoadScene(scenes::PlayerSelection));
}

Routine MainMenu::LoadScene(std::string scene) {
    co_await Wait(1);
    // The handle is kept in a member, and the loop below ends when it is null, done or failed.
    async = SceneManager::LoadSceneAsync(scene);
    Time::SetTimeScale(1);
    // A scene the build list does not hold gives no load (the engine says why): nothing to wait for.
    while (async && !async->isDone() && !async->failed()) co_await NextFrame();
}

void MainMenu::SettingPannelMethod() { SettingsPannel->SetActive(true); }

void MainMenu::CloseDailogue(const Ref<GameObject>& gm) { gm->SetActive(false); }

void MainMenu::GameExit() { exitPanel->SetActive(true); }

void MainMenu::Yes() { Application::Quit(); }

// A balance of 120 becomes 170; the text follows on the next Update, which reads the balance again
// each frame.
void MainMenu::AdShow() { AddToBalance(keys::Cash, 50); }

}  // namespace sj
