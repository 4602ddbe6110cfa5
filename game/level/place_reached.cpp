/*
 * Turns trigger enter and exit events into a count of the animal's colliders inside the volume,
 * which Update converts into held time and finally into a single completion event.
 */
#include "game/level/place_reached.h"

#include "game/level/game_manager_mine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"

namespace sj {

static const bool registered = RegisterComponent<PlaceReached>("PlaceReached", [](auto& t) {
    t.Field("holdTime", &PlaceReached::holdTime);
    t.Field("Particles", &PlaceReached::Particles);
    t.Field("onReached", &PlaceReached::onReached);
});

bool PlaceReached::IsPlayerAnimal(const GameObject& o) {
    const GameManager_Mine* level = GameManager_Mine::instance.get().get();
    if (!level || !level->Player) return false;
    // Climbs from the collider's object to the root, so a collider on a child of the animal counts
    // too.
    for (const Transform* t = &o.transform(); t; t = t->parent())
        if (&t->gameObject() == level->Player.get()) return true;
    return false;
}

void PlaceReached::OnTriggerEnter(Collider& other) {
    if (IsPlayerAnimal(other.gameObject())) ++inside_;
}

void PlaceReached::OnTriggerExit(Collider& other) {
    if (IsPlayerAnimal(other.gameObject()) && inside_ > 0) --inside_;
}

void PlaceReached::Update() {
    if (reached_) return;
    // With two colliders inside, one leaving takes the count from 2 to 1 and the held time keeps
    // running.
    if (inside_ == 0) {
        held_ = 0;  // holding a place means staying in it
        return;
    }
    held_ += Time::deltaTime();
    if (held_ < holdTime) return;
    // Set ahead of the effects and the event, so later frames return at the top.
    reached_ = true;
    for (const Ref<GameObject>& effect : Particles)
        if (effect) effect->SetActive(true);
    onReached.Invoke();
}

}  // namespace sj
