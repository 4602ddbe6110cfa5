#pragma once
// Event: what a button click or a slider change calls. Scene data binds it to operations by
// name (target object, component type, operation, optional argument); code may add listeners.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/registry.h"

namespace sj {

class GameObject;

struct EventCall {
    Ref<GameObject> target;
    std::string component;  // a registered component type on the target
    std::string operation;  // a registered operation of that type
    Arg arg;                // monostate: none given (a slider then passes its value); a RefBase
                            // for an operation taking a Ref<T>, remapped like a field when copied
};

class Event {
public:
    std::vector<EventCall> calls;  // from scene data, copied with the object

    void AddListener(std::function<void(const Arg&)> fn) { listeners_.push_back(std::move(fn)); }
    // Bound calls first, in order, then listeners. `value` is what a dynamic call receives.
    void Invoke(const Arg& value = {}) const;

    Event() = default;
    Event(const Event& o) : calls(o.calls) {}  // listeners belong to the code that added them
    Event& operator=(const Event& o) {
        calls = o.calls;
        return *this;
    }

private:
    std::vector<std::function<void(const Arg&)>> listeners_;
};

}  // namespace sj
