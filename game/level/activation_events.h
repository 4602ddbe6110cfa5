#pragma once
// ActivationEvents: calls what the scene binds to `onEnable` each time its object becomes active
// (a level's object when the level starts, a stage's object when its stage begins): the sky of
// a level or of a stage is set this way (GameManager_Mine.skyboxOn).
#include "platform/core/behaviour.h"
#include "platform/core/event.h"

namespace sj {

class ActivationEvents : public Behaviour {
public:
    Event onEnable;

    void OnEnable() override;
};

}  // namespace sj
