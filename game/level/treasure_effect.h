#pragma once
// TreasureEffect: a pickup the animal touches. A boat ("Boats") stops on its path; a coin
// ("coin") sparkles, pays `amount` to the coin bar and is gone for the rest of the level.
#include "platform/core/behaviour.h"

namespace sj {

class TreasureEffect : public Behaviour {
public:
    int amount = 0;

    void OnTriggerEnter(Collider& other) override;

private:
    void DisableCoinsEffect();  // by Invoke, after the sparkle has shown
    friend void Register(TypeBuilder<TreasureEffect>& t);
};

}  // namespace sj
