/*
 * Puts a coroutine to sleep by writing into its promise what it waits for; the engine's loop wakes
 * it. Each suspension passes through Suspend, which records the kind, frame and pass, and the
 * awaiter then adds its own detail: a due time or a child to watch.
 */
#include "platform/core/routine.h"

#include "platform/core/engine.h"

namespace sj {

RoutineState::~RoutineState() {
    if (handle) handle.destroy();
}

namespace {
void Suspend(Routine::Handle h, WaitKind kind) {
    Engine& e = Engine::Current();
    auto& p = h.promise();
    p.wait = kind;
    p.frame = e.time().frameCount;
    p.inEndPass = e.inEndOfFrame();
}
}  // namespace

bool Routine::await_suspend(Handle caller) {
    Engine& e = Engine::Current();
    Behaviour* owner = caller.promise().owner;
    auto child = e.StartRoutineState(*owner, std::move(*this), "");
    if (!child || child->done) return false;  // finished at once: carry straight on
    Suspend(caller, WaitKind::Routine);
    caller.promise().child = std::move(child);
    return true;
}

bool RoutineHandle::IsRunning() const {
    // An expired state reads as finished, so a handle may outlive its routine.
    const auto s = state_.lock();
    return s && !s->done;
}

void RoutineHandle::await_suspend(Routine::Handle caller) const {
    Suspend(caller, WaitKind::Routine);
    caller.promise().child = state_.lock();
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    Engine& e = Engine::Current();
    Suspend(h, WaitKind::Seconds);
    h.promise().resumeAt = e.time().time + seconds;
}

void WaitFrame::await_suspend(Routine::Handle h) const { Suspend(h, kind); }

}  // namespace sj
