/*
 * Runs an event's bound calls in order, looking up each component and operation by name on its
 * target, then the listeners. A bound call that cannot be resolved is logged and skipped, so the
 * rest still run.
 */
#include "platform/core/event.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace sj {

void Event::Invoke(const Arg& value) const {
    // Copy: a call may change this event (or destroy its owner).
    const std::vector<EventCall> bound = calls;
    const auto listeners = listeners_;
    for (const EventCall& c : bound) {
        GameObject* target = c.target.get();
        if (!target) {
            Log::Warning("Event call " + c.component + "." + c.operation + " skipped: its target is gone");
            continue;
        }
        const ComponentType* type = Registry::Find(c.component);
        auto* b = type ? dynamic_cast<Behaviour*>(target->GetComponent(*type)) : nullptr;
        if (!b) {
            Log::Error("Event call " + c.component + "." + c.operation + ": " + target->Path() + " has no " + c.component);
            continue;
        }
        // An argument stored with the binding wins; the caller's value is used only where none was
        // stored.
        const bool hasArg = !std::holds_alternative<std::monostate>(c.arg);
        b->CallOperation(c.operation, hasArg ? c.arg : value);
    }
    for (const auto& l : listeners) l(value);
}

}  // namespace sj
