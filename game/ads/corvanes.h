#pragma once
// Corvanes: starts the analytics service when it first runs — checks its dependencies and brings
// it up, or logs why it could not.
#include "platform/core/behaviour.h"

namespace sj {

class Corvanes : public Behaviour {
public:
    void Start() override;
};

}  // namespace sj
