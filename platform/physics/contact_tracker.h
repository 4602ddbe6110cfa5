#pragma once
// Turns the set of collider pairs touching after each step into enter/stay/exit events.
// Internal to the physics module; knows nothing of Bullet.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/physics/physics_world.h"

namespace sj {

struct TouchingPair {
    ColliderId a, b;  // a.index < b.index
    bool trigger = false;
    std::vector<ContactPoint> contacts;
    Vector3 relativeVelocity;
};

class ContactTracker {
public:
    // touching: every pair touching now, each once. Exits come first, then enters, then stays,
    // each group in collider order. A pair whose kind flipped exits as the old and enters as the new.
    // Once the pairs settle, an update allocates nothing: events keep their storage between updates.
    // A pair stays without an event when neither side hears stays (hearsStays, by collider index).
    const std::vector<ContactEvent>& Update(const std::vector<const TouchingPair*>& touching,
                                            const std::vector<char>& hearsStays);
    // Every stay of that update, heard or not, in the same order; touching as given to it.
    const std::vector<ContactEvent>& AllStays(const std::vector<const TouchingPair*>& touching);
    // Drops every pair of the collider; returns their exits.
    std::vector<ContactEvent> Forget(ColliderId collider);
    bool Touching(ColliderId a, ColliderId b) const;
    size_t PairCount() const { return pairs_.size(); }

private:
    struct Tracked {
        ColliderId a, b;
        bool trigger = false;
        uint64_t seen = 0;
    };
    static uint64_t Key(ColliderId a, ColliderId b);
    void Add(std::vector<ContactEvent>& to, ContactPhase phase, ColliderId a, ColliderId b, bool trigger,
             const TouchingPair* t);
    std::unordered_map<uint64_t, Tracked> pairs_;
    // The tracked pair of each place in the last touching list, to spare the lookup; good while
    // no pair was dropped (the key tells whether the place holds the same pair).
    struct Slot {
        uint64_t key = 0;
        Tracked* tracked = nullptr;
    };
    std::vector<Slot> slots_;
    std::vector<ContactEvent> events_;
    std::vector<std::vector<ContactPoint>> spare_;  // contact lists of the last events, to reuse
    struct Pending {
        ColliderId a, b;
        bool trigger;
        const TouchingPair* touching;  // null for an exit
    };
    std::vector<Pending> exits_, enters_, stays_;
    std::vector<ContactEvent> allStays_;
    uint64_t update_ = 0;
};

}  // namespace sj
