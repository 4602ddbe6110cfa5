/*
 * Gives a behaviour its enabled state, routines, delayed invokes and calls by name. Named
 * operations are looked up in the behaviour's type and their argument converted before anything
 * runs; a failure is logged and leaves the behaviour as it was. The engine does the scheduling,
 * with the behaviour passed along as the owner.
 */
#include "platform/core/behaviour.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace sj {

void Behaviour::SetEnabled(bool on) {
    // Setting the same value again must not notify the engine a second time.
    if (enabled_ == on) return;
    enabled_ = on;
    if (!IsDestroyed()) gameObject().engine().BehaviourEnabledChanged(*this);
}

// IsDestroyed is tested before gameObject(), so a destroyed behaviour doesn't ask for its object
// here.
bool Behaviour::isActiveAndEnabled() const { return enabled_ && !IsDestroyed() && gameObject().activeInHierarchy(); }

RoutineHandle Behaviour::StartRoutine(const std::string& operation, const Arg& arg) {
    const Operation* op = Type().FindOp(operation);
    if (!op || !op->isRoutine) {
        Log::Error("Routine '" + operation + "' couldn't be started: " + Type().name + " has no such routine");
        return {};
    }
    Arg converted;
    if (!ConvertArg(arg, op->arg, converted)) {
        Log::Error("Routine '" + operation + "' couldn't be started: it takes " + ArgKindName(op->arg));
        return {};
    }
    if (!gameObject().activeInHierarchy()) {
        Log::Error("Routine '" + operation + "' couldn't be started because " + gameObject().Path() + " is inactive");
        return {};
    }
    // The name goes along with the routine so that StopRoutine can later find it by name; the
    // overload below passes an empty one.
    return gameObject().engine().StartRoutine(*this, op->start(*this, converted), operation);
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (!gameObject().activeInHierarchy()) {
        Log::Error("Routine couldn't be started because " + gameObject().Path() + " is inactive");
        return {};
    }
    return gameObject().engine().StartRoutine(*this, std::move(routine), "");
}

// A pointer to the name selects the routines of that name; StopAllRoutines passes null to select
// them all. The invoke calls below use the same convention.
void Behaviour::StopRoutine(const std::string& operation) { gameObject().engine().StopRoutines(*this, &operation); }

void Behaviour::StopRoutine(const RoutineHandle& routine) {
    // Ignores a handle whose state is gone or whose routine belongs to another behaviour.
    if (auto s = routine.State().lock(); s && s->owner == this) gameObject().engine().StopRoutine(s);
}

void Behaviour::StopAllRoutines() { gameObject().engine().StopRoutines(*this, nullptr); }

void Behaviour::Invoke(const std::string& operation, float delay) {
    gameObject().engine().AddInvoke(*this, operation, delay, 0, false);
}

void Behaviour::InvokeRepeating(const std::string& operation, float delay, float rate) {
    gameObject().engine().AddInvoke(*this, operation, delay, rate, true);
}

void Behaviour::CancelInvoke() { gameObject().engine().CancelInvokes(*this, nullptr); }
void Behaviour::CancelInvoke(const std::string& operation) { gameObject().engine().CancelInvokes(*this, &operation); }
bool Behaviour::IsInvoking() const { return gameObject().engine().HasInvoke(*this, nullptr); }
bool Behaviour::IsInvoking(const std::string& operation) const {
    return gameObject().engine().HasInvoke(*this, &operation);
}

bool Behaviour::CallOperation(const std::string& operation, const Arg& arg) {
    const Operation* op = Type().FindOp(operation);
    if (!op) {
        Log::Error("Operation " + Type().name + "." + operation + " couldn't be called: there is none of that name");
        return false;
    }
    Arg converted;
    if (!ConvertArg(arg, op->arg, converted)) {
        Log::Error("Operation " + Type().name + "." + operation + " takes " + ArgKindName(op->arg));
        return false;
    }
    if (op->isRoutine) {
        // The handle is dropped, so true means only that the operation exists and takes the
        // argument: on an inactive object StartRoutine logs an error and nothing starts.
        StartRoutine(operation, converted);
        return true;
    }
    // The lambda refers to locals of this method, so it is valid only until the method returns.
    gameObject().engine().Call(*this, operation.c_str(), [&] { op->call(*this, converted); });
    return true;
}

}  // namespace sj
