#pragma once
// Controller: a person without a route. It stands until the player's body enters its "people"
// volume (PlayerTrigger sets isDangerAround), then runs to a random point on the world's x axis.
#include "platform/core/behaviour.h"

namespace sj {

class Animator;
class NavMeshAgent;

class Controller : public Behaviour {
public:
    Ref<NavMeshAgent> agent;
    Ref<Animator> anims;
    bool isDangerAround = false;

    void Awake() override;
    void FixedUpdate() override;
};

}  // namespace sj
