#pragma once
// MenuLoader: the panel flow of the menu scene. _currentIndex is the panel the menu opens at; it
// outlives scene loads, so the play scene can send the player back to a chosen panel.
#include "platform/core/behaviour.h"
#include "platform/core/class_wide.h"

namespace sj {

class MenuLoader : public Behaviour {
public:
    static inline ClassWide<int> _currentIndex{0};
};

}  // namespace sj
