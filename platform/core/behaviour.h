#pragma once
// Behaviour: a component with `enabled` and the engine's callbacks. Game components derive from
// it and override what they need (keep the overrides public: the registry looks at them).
//
// Lifecycle, per behaviour:
//   Awake      once, when its object is first active in the hierarchy (even if disabled);
//   OnEnable   each time it becomes enabled while its object is active;
//   Start      once, before its first FixedUpdate, Update or LateUpdate: at the beginning of the
//              next fixed-step or Update phase after it was enabled;
//   ticks      only while enabled, active in hierarchy and started;
//   OnDisable  when it stops being enabled-and-active (disabled, deactivated, destroyed);
//   OnDestroy  once, when it is removed.
// Created or activated during a tick: Awake and OnEnable run at once; each tick phase walks the
// behaviours that existed when the phase began, so a new one first ticks in the next phase.
#include <string>

#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/core/routine.h"

namespace sj {

struct Collision;
class Collider;

class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

    // Timed routines: they belong to this behaviour and stop when its object is deactivated or
    // destroyed (not when the behaviour is only disabled). Starting one on an inactive object
    // is refused with a log line.
    RoutineHandle StartRoutine(const std::string& operation, const Arg& arg = {});
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const std::string& operation);
    void StopRoutine(const RoutineHandle& routine);
    void StopAllRoutines();

    // Delayed calls of named operations, in game seconds. They keep running while the object is
    // inactive and end when it is destroyed.
    void Invoke(const std::string& operation, float delay);
    void InvokeRepeating(const std::string& operation, float delay, float rate);
    void CancelInvoke();
    void CancelInvoke(const std::string& operation);
    bool IsInvoking() const;
    bool IsInvoking(const std::string& operation) const;

    // Calls a registered operation now; false (with a log line) if there is none of that name.
    bool CallOperation(const std::string& operation, const Arg& arg = {});

    // The same, naming the operation by its member function: Invoke(&Pickup::Respawn, 3),
    // StartRoutine(&Pickup::Blink), StopRoutine(&Pickup::Blink). A misspelt operation does not
    // compile; the call still goes by the registered name (so IsInvoking("Respawn") sees it).
    template <class T>
    void Invoke(void (T::*operation)(), float delay) {
        Invoke(OperationName(operation), delay);
    }
    template <class T>
    RoutineHandle StartRoutine(Routine (T::*operation)()) {
        return StartRoutine(OperationName(operation));
    }
    template <class T, class A, class V>
    RoutineHandle StartRoutine(Routine (T::*operation)(A), const V& arg) {
        return StartRoutine(OperationName(operation), Arg(arg));
    }
    template <class T>
    void StopRoutine(Routine (T::*operation)()) {
        StopRoutine(OperationName(operation));
    }

private:
    // The registered name of a member function of this behaviour's type; the member's own text
    // (which no operation has) when it was never registered, so the call fails with a log line.
    template <class M>
    std::string OperationName(M member) const {
        const Operation* op = Type().FindOpOf(typeid(M), &member);
        return op ? op->name : std::string("(an unregistered member of ") + Type().name + ")";
    }

    friend class Engine;
    friend class GameObject;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable has run and OnDisable has not
};

}  // namespace sj
