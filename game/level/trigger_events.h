#pragma once
// TriggerEvents: a zone the animal reaches. A finish zone ("Finish") lights its particles,
// counts as one kill of the current stage and clears the HUD a second later.
#include <vector>

#include "platform/core/behaviour.h"

namespace sj {

class TriggerEvents : public Behaviour {
public:
    std::vector<Ref<GameObject>> Particles;
    Ref<GameObject> Player;  // the last animal that entered

    void OnTriggerEnter(Collider& other) override;

private:
    void UI();  // by Invoke: the HUD goes
    friend void Register(TypeBuilder<TriggerEvents>& t);
};

}  // namespace sj
