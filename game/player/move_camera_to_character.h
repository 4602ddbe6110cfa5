#pragma once
// MoveCameraToCharacter: keeps its object on the position of Target, every frame.
#include "platform/core/behaviour.h"

namespace sj {

class MoveCameraToCharacter : public Behaviour {
public:
    Ref<GameObject> Target;

    void Update() override;
};

}  // namespace sj
