#pragma once
// Rotate: a constant spin about the object's own up axis (a coin, a fan), `speed` degrees per
// second in the negative sense.
#include "platform/core/behaviour.h"

namespace sj {

class Rotate : public Behaviour {
public:
    float speed = 0;

    void Update() override;
};

}  // namespace sj
