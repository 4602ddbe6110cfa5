/*
 * Drives a title scene: buttons switch panels, load a scene or quit, and the coin text is read
 * from Prefs again each frame, so a changed balance needs no refresh call. On waking it resets the
 * engine's time scale and audio listener, which are global settings rather than this object's own.
 * The loading screen is opened either directly or through the panel switch.
 */
#include "game/scene_menus/main_menu_handler.h"

#include "game/common/pref_keys.h"
#include "game/common/scene_names.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/text.h"

namespace sj {

static const bool registered = RegisterComponent<MainMenuHandler>("MainMenuHandler", [](auto& t) {
    t.Field("Menus", &MainMenuHandler::Menus);
    t.Field("loadingScreen", &MainMenuHandler::loadingScreen);
    t.Field("currency", &MainMenuHandler::currency);
    t.Op("EnableMenu", &MainMenuHandler::EnableMenu);
    t.Op("StarButton", &MainMenuHandler::StarButton);
    t.Op("delay", &MainMenuHandler::delay);
    t.Op("SelectCarAndGo", &MainMenuHandler::SelectCarAndGo);
    t.Op("QuitGame", &MainMenuHandler::QuitGame);
    t.Op("ButtonClip", &MainMenuHandler::ButtonClip);
    t.Op("MoreGames", &MainMenuHandler::MoreGames);
    t.Op("RateUs", &MainMenuHandler::RateUs);
    t.Op("Shop", &MainMenuHandler::Shop);
    t.Op("noButton", &MainMenuHandler::noButton);
    t.Op("QuitAddCalling", &MainMenuHandler::QuitAddCalling);
});

// The search is repeated on each call while the stored reference is empty, and the result is empty
// too if no handler is found.
Ref<MainMenuHandler> MainMenuHandler::Instance() {
    if (!_instance) _instance = Ref<MainMenuHandler>(FindObjectOfType<MainMenuHandler>());
    return _instance;
}

void MainMenuHandler::Awake() {
    Time::SetTimeScale(1);
    AudioListener::SetVolume(1);
    AudioListener::SetPause(false);
}

void MainMenuHandler::Update() { currency->text = std::to_string(Prefs::GetInt(keys::Cash, 0)); }

void MainMenuHandler::EnableMenu(const Ref<GameObject>& activeMenu) {
    if (activeMenu->activeSelf()) {
        activeMenu->SetActive(false);
        return;
    }
    // The listed panels are closed before the chosen one opens, because it may itself be in the
    // list; it does not have to be.
    for (const Ref<GameObject>& menu : Menus)
        if (menu) menu->SetActive(false);
    activeMenu->SetActive(true);
}

void MainMenuHandler::StarButton() {
    // Shown directly, so the open panels in Menus are left as they are.
    loadingScreen->SetActive(true);
    SceneManager::LoadScene(scenes::PlayerSelection);
}

void MainMenuHandler::delay() { SceneManager::LoadScene(scenes::GamePlay); }

void MainMenuHandler::SelectCarAndGo() {
    // The switch happens after this frame, so the loading screen is toggled meanwhile.
    SceneManager::LoadScene(scenes::FirstFinalTrack_QZT);
    EnableMenu(loadingScreen);
}

void MainMenuHandler::QuitGame() { Application::Quit(); }

}  // namespace sj
