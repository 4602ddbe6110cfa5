#include "game/menus/menu_loader.h"

#include "game/common/scene_names.h"
#include "game/menus/panel_objects.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/packages/scene_loader.h"

namespace sj {

static const bool registered = RegisterComponent<MenuLoader>("MenuLoader", [](auto& t) {
    t.Field("AllMenusParent", &MenuLoader::AllMenusParent).Required();
    t.Field("FakeLoadingPnl", &MenuLoader::FakeLoadingPnl).Required();
    t.Op("EnableNextMenu", &MenuLoader::EnableNextMenu);
    t.Op("PreviousMenu", &MenuLoader::PreviousMenu);
    t.Op("FakeLoading_Continue", &MenuLoader::FakeLoading_Continue);
});

namespace {

// A panel index outside the panels (the play scene's load refused, say) names no panel.
void SetPanelActive(const GameObject& parent, int index, bool on) {
    if (GameObject* panel = menu::ChildAt(parent, index)) panel->SetActive(on);
}

}  // namespace

// Every panel starts inactive in the scene; only the one the flow stands on is shown, so a
// return from a level lands on the panel the play scene chose.
void MenuLoader::OnEnable() { SetPanelActive(*AllMenusParent, _currentIndex, true); }

void MenuLoader::EnableNextMenu() {
    ++_currentIndex;
    if (_currentIndex < AllMenusParent->transform().childCount()) {
        // The panel that was shown stays under the fake loading until it has finished.
        FakeLoadingPnl->SetActive(true);
        return;
    }
    SceneLoader::Load(scenes::GamePlay);
}

void MenuLoader::PreviousMenu() {
    if (_currentIndex == 0) return;
    SetPanelActive(*AllMenusParent, _currentIndex, false);
    --_currentIndex;
    SetPanelActive(*AllMenusParent, _currentIndex, true);
}

void MenuLoader::FakeLoading_Continue() {
    FakeLoadingPnl->SetActive(false);
    SetPanelActive(*AllMenusParent, _currentIndex, true);
    SetPanelActive(*AllMenusParent, _currentIndex - 1, false);
}

}  // namespace sj
