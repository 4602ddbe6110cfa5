#pragma once
// MenuLoader: the panel flow of the menu scene. The children of AllMenusParent are the panels, in
// order; one shows at a time. Forward moves pass through the fake-loading panel, the last one
// loads the play scene. _currentIndex outlives scene loads, so the play scene can send the
// player back to a chosen panel (0: the main menu, 3: the level panel).
#include "platform/core/behaviour.h"
#include "platform/core/class_wide.h"

namespace sj {

class GameObject;

class MenuLoader : public Behaviour {
public:
    Ref<GameObject> AllMenusParent;
    Ref<GameObject> FakeLoadingPnl;
    static inline ClassWide<int> _currentIndex{0};

    void OnEnable() override;  // shows panel _currentIndex

    void EnableNextMenu();
    void PreviousMenu();
    void FakeLoading_Continue();  // the fake-loading panel calls it when its show is over
};

}  // namespace sj
