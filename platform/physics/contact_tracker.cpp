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
bool ByColliders(const ContactEvent& l, const ContactEvent& r) {
    if (l.a.index != r.a.index) return l.a.index < r.a.index;
    if (l.b.index != r.b.index) return l.b.index < r.b.index;
    return l.trigger < r.trigger;
}
}  // namespace

uint64_t ContactTracker::Key(ColliderId a, ColliderId b) {
    const uint32_t lo = std::min(a.index, b.index), hi = std::max(a.index, b.index);
    return (uint64_t(lo) << 32) | hi;
}

const std::vector<ContactEvent>& ContactTracker::Update(std::vector<TouchingPair>& touching) {
    ++update_;
    events_.clear();
    std::vector<ContactEvent> exits, enters, stays;
    for (TouchingPair& t : touching) {
        auto [it, inserted] = pairs_.try_emplace(Key(t.a, t.b));
        Tracked& tracked = it->second;
        const bool fresh = inserted || tracked.a != t.a || tracked.b != t.b || tracked.trigger != t.trigger;
        if (!inserted && fresh) exits.push_back(Exit(tracked.a, tracked.b, tracked.trigger));
        tracked = {t.a, t.b, t.trigger, update_};
        ContactEvent e;
        e.phase = fresh ? ContactPhase::Enter : ContactPhase::Stay;
        e.trigger = t.trigger;
        e.a = t.a;
        e.b = t.b;
        e.contacts = std::move(t.contacts);
        e.relativeVelocity = t.relativeVelocity;
        (fresh ? enters : stays).push_back(std::move(e));
    }
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->second.seen != update_) {
            exits.push_back(Exit(it->second.a, it->second.b, it->second.trigger));
            it = pairs_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto* group : {&exits, &enters, &stays}) {
        std::sort(group->begin(), group->end(), ByColliders);
        for (ContactEvent& e : *group) events_.push_back(std::move(e));
    }
    return events_;
}

std::vector<ContactEvent> ContactTracker::Forget(ColliderId collider) {
    std::vector<ContactEvent> exits;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        const Tracked& t = it->second;
        if (t.a == collider || t.b == collider) {
            exits.push_back(Exit(t.a, t.b, t.trigger));
            it = pairs_.erase(it);
        } else {
            ++it;
        }
    }
    std::sort(exits.begin(), exits.end(), ByColliders);
    return exits;
}

bool ContactTracker::Touching(ColliderId a, ColliderId b) const {
    const auto it = pairs_.find(Key(a, b));
    return it != pairs_.end() && ((it->second.a == a && it->second.b == b) || (it->second.a == b && it->second.b == a));
}

}  // namespace sj
