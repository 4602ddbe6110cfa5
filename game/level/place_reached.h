#pragma once
// PlaceReached: a place the animal has to reach or hold (a stranded calf, a hide, the last boat).
// Once the player's animal has stayed inside this object's trigger volume for `holdTime` seconds
// of game time (0: on arrival), it lights `Particles` and fires `onReached`, once; the scene binds
// that to GameManager_Mine.Progressed to end a Secure or Rescue stage. The animal counts by what
// it is, not by its tag, so an invisible animal reaches a place too.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/event.h"

namespace sj {

class PlaceReached : public Behaviour {
public:
    float holdTime = 0;
    std::vector<Ref<GameObject>> Particles;
    Event onReached;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void Update() override;
    bool Reached() const { return reached_; }

private:
    static bool IsPlayerAnimal(const GameObject& o);
    int inside_ = 0;  // the animal's colliders in the volume (its body and its trigger)
    float held_ = 0;
    bool reached_ = false;
};

}  // namespace sj
