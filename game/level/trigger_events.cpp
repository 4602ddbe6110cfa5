/*
 * Notes whichever object tagged Player enters, in every zone, and carries on only where the zone
 * itself is tagged Finish.
 */
#include "game/level/trigger_events.h"

#include "game/level/game_manager_mine.h"
#include "game/level/ui_manager.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

namespace sj {

static const bool registered = RegisterComponent<TriggerEvents>("TriggerEvents");

void Register(TypeBuilder<TriggerEvents>& t) {
    t.Field("Particles", &TriggerEvents::Particles);
    t.Field("Player", &TriggerEvents::Player);
    t.Op("UI", &TriggerEvents::UI);
}

void TriggerEvents::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    Player = &other.gameObject();
    if (!CompareTag("Finish")) return;
    for (const Ref<GameObject>& effect : Particles)
        if (effect) effect->SetActive(true);
    // The later call reaches the HUD through its class-wide instance.
    Invoke(&TriggerEvents::UI, 1);
    // With no level manager, the particles and the HUD clearing still take place.
    if (GameManager_Mine* level = GameManager_Mine::instance.get().get()) level->EnemyKilled();
}

void TriggerEvents::UI() {
    if (UiManager* ui = UiManager::instance.get().get()) ui->ClearUi();
}

}  // namespace sj
