#pragma once
// CanvasGroup: fades, disables or makes click-through a whole subtree at once. Its alpha
// multiplies every colour below it; interactable false greys out every button and slider below;
// blocksRaycasts false lets the pointer through everything below.
#include "platform/core/behaviour.h"

namespace sj {

class CanvasGroup : public Behaviour {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;  // groups above this one no longer count
};

}  // namespace sj
