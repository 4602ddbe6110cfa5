#pragma once
// Hunt events: what happens in a hunt, told by the side that knows it to the sides that react —
// the level manager, the HUD, the player's animal and the characters — so that none of them
// calls into another's code or writes its fields.
//
//   Publish(VictimKilled{victim, ItemOflevel});                  // npc: a victim died
//
//   HuntEars heard_;                                             // a member of the listener
//   heard_.Listen<VictimKilled>(*this, [this](const VictimKilled& e) { if (e.target) EnemyKilled(); });
//
// Delivery is synchronous: Publish returns after every listener has run, in the order they began
// listening, so the effects of a frame come in the order of the calls that caused them. A
// listener hears only while it lives: its HuntEars end its subscriptions when it is destroyed,
// and one already destroyed (waiting for its removal) hears nothing more. The lists of listeners
// are class-wide, so a new run (or test) starts with none.
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/class_wide.h"
#include "platform/core/object.h"

namespace sj {

class GameObject;

// ---- the events ---------------------------------------------------------------------------------

// A person or animal died of the player's bite; `target` when it belongs to the current stage.
struct VictimKilled {
    GameObject& victim;
    bool target;
};
// Eating gave the player's animal health.
struct AnimalHealed {
    GameObject& animal;
    float amount;
};
// An enemy bit the player's animal.
struct AnimalBitten {
    GameObject& animal;
    float damage;
};
// The player's animal died (its health ran out).
struct AnimalDied {
    GameObject& animal;
};
// An eaten victim holds the player's animal in its eating clip (`eating`), or lets it go again.
struct AnimalEating {
    GameObject& animal;
    bool eating;
};
// An enemy chases the animal within its look radius (`inReach`, every frame it does), or the
// animal left the enemy's bite (false): whether the attack button may fight it.
struct EnemyInReach {
    GameObject& animal;
    bool inReach;
};
// An enemy lost sight of the animal, turned invisible.
struct EnemyLostSight {
    GameObject& animal;
};
// An enemy the animal fought is beaten.
struct EnemyBeaten {
    GameObject& animal;
};
// The level shows stage `stage`: of `targets` targets for a Kill stage, with `kills` in the level
// so far; the stage is done when the level's kills reach `goal` (the kills before it + `targets`).
struct StageChanged {
    int stage;
    bool killStage;
    int targets;
    int kills;
    int goal;
};
// The level counted a kill: `kills` in all so far.
struct KillCounted {
    int kills;
};
// The level's last stage is done.
struct LevelWon {};

// ---- publishing and listening -------------------------------------------------------------------

namespace hunt_detail {
int NextListenerId();
}  // namespace hunt_detail

template <class E>
class HuntEvent {
public:
    using Listener = std::function<void(const E&)>;

    static void Publish(const E& e) {
        // A listener may start or stop listening meanwhile: each is looked up again before it
        // hears, so one that stopped (or was destroyed) is skipped and one that started waits for
        // the next event.
        std::vector<int> ids;
        for (const Entry& l : listeners_.get()) ids.push_back(l.id);
        for (const int id : ids) {
            const Entry* l = Find(id);
            if (!l || !l->owner) continue;
            const Listener fn = l->fn;  // it may stop listening while it runs
            fn(e);
        }
    }

    // Returns the subscription's id, for Drop.
    static int Add(const Object& owner, Listener fn) {
        const int id = hunt_detail::NextListenerId();
        listeners_.get().push_back({id, RefBase(&owner), std::move(fn)});
        return id;
    }
    static void Drop(int id) {
        std::erase_if(listeners_.get(), [id](const Entry& l) { return l.id == id; });
    }

private:
    struct Entry {
        int id;
        RefBase owner;
        Listener fn;
    };
    static const Entry* Find(int id) {
        for (const Entry& l : listeners_.get())
            if (l.id == id) return &l;
        return nullptr;
    }
    static inline ClassWide<std::vector<Entry>> listeners_;
};

template <class E>
void Publish(const E& e) {
    HuntEvent<E>::Publish(e);
}

// The subscriptions of one listener, ended with it.
class HuntEars {
public:
    HuntEars() = default;
    HuntEars(const HuntEars&) = delete;
    HuntEars& operator=(const HuntEars&) = delete;
    ~HuntEars() { StopListening(); }

    void StopListening() {
        for (const auto& drop : drops_) drop();
        drops_.clear();
    }

    // `owner`: the listening component; it hears while it has not been destroyed.
    template <class E>
    void Listen(const Object& owner, typename HuntEvent<E>::Listener fn) {
        const int id = HuntEvent<E>::Add(owner, std::move(fn));
        drops_.push_back([id] { HuntEvent<E>::Drop(id); });
    }

private:
    std::vector<std::function<void()>> drops_;
};

}  // namespace sj
