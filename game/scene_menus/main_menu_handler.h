#pragma once
// MainMenuHandler: a panel switcher for a title scene, with immediate scene loads, the
// coin balance ("Cash") and quit.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/class_wide.h"

namespace sj {

class Text;

class MainMenuHandler : public Behaviour {
public:
    static inline ClassWide<Ref<MainMenuHandler>> _instance;
    // The live handler: the one found the first time it is asked for.
    static Ref<MainMenuHandler> Instance();

    std::vector<Ref<GameObject>> Menus;
    Ref<GameObject> loadingScreen;
    Ref<Text> currency;

    void Awake() override;
    void Update() override;

    // A second press on the open panel closes it; otherwise it is the only one of Menus open.
    void EnableMenu(const Ref<GameObject>& activeMenu);
    void StarButton();
    void delay();
    void SelectCarAndGo();
    void QuitGame();
    // Buttons that do nothing.
    void ButtonClip() {}
    void MoreGames() {}
    void RateUs() {}
    void Shop() {}
    void noButton() {}
    void QuitAddCalling() {}
};

}  // namespace sj
