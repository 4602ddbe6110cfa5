#pragma once
// patrolling: the trigger volume of a waypoint; a person arriving in it goes on to its next
// waypoint.
#include "platform/core/behaviour.h"

namespace sj {

class patrolling : public Behaviour {
public:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace sj
