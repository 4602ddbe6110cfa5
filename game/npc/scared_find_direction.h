#pragma once
// ScaredFindDirection: a trigger volume around a person; the player entering it sends the
// person running in this volume's direction.
#include <string>

#include "game/npc/npc_controller.h"

namespace sj {

class ScaredFindDirection : public Behaviour {
public:
    Ref<NpcController> m_NpcController;
    ScaryDirection RunDirection = ScaryDirection::Forward;
    std::string PlayerTag = "Player";

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace sj
