/*
 * Turns each list of touching collider pairs into enter, stay and exit events by comparing it with
 * the pairs remembered in pairs_. Update stamps the pairs it sees with its own number, and those
 * without the current stamp have parted. slots_ remembers which entry each input position used
 * last, which saves lookups while the list keeps its order; it points into pairs_, so erasing an
 * entry must clear it. Forget drops one collider's pairs outside that cycle.
 */
#include "platform/physics/contact_tracker.h"

#include <algorithm>

namespace sj {

namespace {
ContactEvent Exit(ColliderId a, ColliderId b, bool trigger) {
    ContactEvent e;
    e.phase = ContactPhase::Exit;
    e.trigger = trigger;
    e.a = a;
    e.b = b;
    return e;
}
// Orders by the index of a, then of b; at equal indices a non-trigger event comes before a trigger
// one.
bool ByColliders(const ContactEvent& l, const ContactEvent& r) {
    if (l.a.index != r.a.index) return l.a.index < r.a.index;
    if (l.b.index != r.b.index) return l.b.index < r.b.index;
    return l.trigger < r.trigger;
}
}  // namespace

// The smaller index takes the high half, so indices 7 and 3 give the same key in either order: 3
// in the upper 32 bits, 7 in the lower. Only indices go in, so users of the key compare the full
// ids afterwards.
uint64_t ContactTracker::Key(ColliderId a, ColliderId b) {
    const uint32_t lo = std::min(a.index, b.index), hi = std::max(a.index, b.index);
    return (uint64_t(lo) << 32) | hi;
}

// A null t, as passed for exits, leaves the contacts and relative velocity at their defaults.
void ContactTracker::Add(std::vector<ContactEvent>& to, ContactPhase phase, ColliderId a, ColliderId b, bool trigger,
                         const TouchingPair* t) {
    ContactEvent& e = to.emplace_back();
    e.phase = phase;
    e.trigger = trigger;
    e.a = a;
    e.b = b;
    if (!t) return;
    // Takes over a used buffer where there is one, so the copy below need not allocate if its
    // capacity is enough.
    if (!t->contacts.empty() && !spare_.empty()) {
        e.contacts = std::move(spare_.back());
        spare_.pop_back();
    }
    e.contacts.assign(t->contacts.begin(), t->contacts.end());
    e.relativeVelocity = t->relativeVelocity;
}

namespace {
bool PendingOrder(ColliderId la, ColliderId lb, bool lt, ColliderId ra, ColliderId rb, bool rt) {
    if (la.index != ra.index) return la.index < ra.index;
    if (lb.index != rb.index) return lb.index < rb.index;
    return lt < rt;
}
}  // namespace

// The result is events_ itself, refilled by the next call. hearsStays is looked up by collider
// index and must cover the colliders of pairs that stay.
const std::vector<ContactEvent>& ContactTracker::Update(const std::vector<const TouchingPair*>& touching,
                                                        const std::vector<char>& hearsStays) {
    ++update_;
    for (ContactEvent& e : events_)
        if (e.contacts.capacity()) spare_.push_back(std::move(e.contacts));
    events_.clear();
    exits_.clear();
    enters_.clear();
    stays_.clear();
    // A position new to the list starts without an entry and goes through the map below.
    slots_.resize(touching.size());
    size_t seen = 0;  // tracked pairs seen in this update: all of them means none exits
    for (size_t i = 0; i < touching.size(); ++i) {
        const TouchingPair* t = touching[i];
        const uint64_t key = Key(t->a, t->b);
        Slot& slot = slots_[i];
        bool inserted = false;
        if (!slot.tracked || slot.key != key) {
            auto [it, fresh] = pairs_.try_emplace(key);
            slot = {key, &it->second};
            inserted = fresh;
        }
        Tracked& tracked = *slot.tracked;
        // The same key with other ids, another order or another trigger flag counts as a new pair:
        // the old one exits and the new one enters in the same update.
        const bool fresh = inserted || tracked.a != t->a || tracked.b != t->b || tracked.trigger != t->trigger;
        if (!inserted && fresh) exits_.push_back({tracked.a, tracked.b, tracked.trigger, nullptr});
        // Must come before the line below stamps the entry; a key that appears twice in the list
        // is then counted once.
        seen += tracked.seen != update_;
        tracked = {t->a, t->b, t->trigger, update_};
        if (fresh) enters_.push_back({t->a, t->b, t->trigger, t});
        else if (hearsStays[t->a.index] || hearsStays[t->b.index]) stays_.push_back({t->a, t->b, t->trigger, t});
    }
    // The size is tested again after each erase, so the scan stops once the last unseen pair is
    // gone: with 3 of 5 pairs seen, it ends at the second erase.
    for (auto it = pairs_.begin(); seen != pairs_.size() && it != pairs_.end();) {
        if (it->second.seen != update_) {
            exits_.push_back({it->second.a, it->second.b, it->second.trigger, nullptr});
            it = pairs_.erase(it);
            slots_.clear();  // they may point at it
        } else {
            ++it;
        }
    }
    const auto byColliders = [](const Pending& l, const Pending& r) {
        return PendingOrder(l.a, l.b, l.trigger, r.a, r.b, r.trigger);
    };
    // Exits go first, so a pair that was replaced leaves before it enters again.
    for (auto [group, phase] : {std::pair{&exits_, ContactPhase::Exit}, std::pair{&enters_, ContactPhase::Enter},
                                std::pair{&stays_, ContactPhase::Stay}}) {
        std::sort(group->begin(), group->end(), byColliders);
        for (const Pending& p : *group) Add(events_, phase, p.a, p.b, p.trigger, p.touching);
    }
    return events_;
}

// Gives the stays that Update left out because neither collider hears them. It needs the touching
// list of the last Update, as events_ still holds that call's enters.
const std::vector<ContactEvent>& ContactTracker::AllStays(const std::vector<const TouchingPair*>& touching) {
    // The last update's stays are its touching pairs that did not enter (a rare call: plain search).
    std::vector<Pending> stays;
    for (const TouchingPair* t : touching) {
        const bool entered = std::any_of(events_.begin(), events_.end(), [&](const ContactEvent& e) {
            return e.phase == ContactPhase::Enter && e.a == t->a && e.b == t->b && e.trigger == t->trigger;
        });
        if (!entered) stays.push_back({t->a, t->b, t->trigger, t});
    }
    std::sort(stays.begin(), stays.end(), [](const Pending& l, const Pending& r) {
        return PendingOrder(l.a, l.b, l.trigger, r.a, r.b, r.trigger);
    });
    allStays_.clear();
    for (const Pending& p : stays) Add(allStays_, ContactPhase::Stay, p.a, p.b, p.trigger, p.touching);
    return allStays_;
}

// The exits are returned apart from events_, and the next Update does not repeat them because the
// pairs are gone. A pair still touching then enters anew.
std::vector<ContactEvent> ContactTracker::Forget(ColliderId collider) {
    std::vector<ContactEvent> exits;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        const Tracked& t = it->second;
        if (t.a == collider || t.b == collider) {
            exits.push_back(Exit(t.a, t.b, t.trigger));
            it = pairs_.erase(it);
            slots_.clear();
        } else {
            ++it;
        }
    }
    std::sort(exits.begin(), exits.end(), ByColliders);
    return exits;
}

bool ContactTracker::Touching(ColliderId a, ColliderId b) const {
    const auto it = pairs_.find(Key(a, b));
    // The key matches on indices alone, so both full ids are checked, in either order.
    return it != pairs_.end() && ((it->second.a == a && it->second.b == b) || (it->second.a == b && it->second.b == a));
}

}  // namespace sj
