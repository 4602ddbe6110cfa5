#pragma once
// PlayerTrigger: on the body collider of the player's animal (tagged "Body"). Water lowers the
// animal's collision capsule and beach raises it again, arming the next movement sound; the
// "people" volumes of people without a route send them running when the body comes close.
#include "platform/core/behaviour.h"

namespace sj {

class PlayerTrigger : public Behaviour {
public:
    float BeachOffset = 0;  // capsule centre height on land
    float WaterOffset = 0;  // ... and in water

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void SetCapsuleHeight(float y);
};

}  // namespace sj
