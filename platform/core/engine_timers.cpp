// Delayed calls (Invoke) and timed routines: when they fall due and how they resume.
#include "platform/core/engine.h"

#include <algorithm>

#include "platform/core/engine_detail.h"
#include "platform/core/log.h"

namespace sj {

using engine_detail::kTimeSlack;

// ---- delayed calls --------------------------------------------------------------------------

void Engine::AddInvoke(Behaviour& target, const std::string& op, float delay, float rate, bool repeating) {
    // Checked when the call is made, so RunInvokes can rely on an operation that takes no
    // argument.
    const Operation* o = target.Type().FindOp(op);
    if (!o || o->arg != ArgKind::None) {
        Log::Error("Trying to Invoke method: " + target.Type().name + "." + op + " couldn't be called.");
        return;
    }
    // A negative delay counts as zero. The stored frame keeps RunInvokes from running the call in
    // the frame that added it, even with no delay.
    invokes_.push_back({Ref<Behaviour>(&target), op, time_.time + std::max(0.0f, delay), rate, repeating,
                        time_.frameCount, seq_++});
}

// A null op matches every delayed call of the target; HasInvoke follows the same rule.
void Engine::CancelInvokes(const Behaviour& target, const std::string* op) {
    std::erase_if(invokes_, [&](const Invoke& i) { return i.target.get() == &target && (!op || i.op == *op); });
}

bool Engine::HasInvoke(const Behaviour& target, const std::string* op) const {
    return std::any_of(invokes_.begin(), invokes_.end(),
                       [&](const Invoke& i) { return i.target.get() == &target && (!op || i.op == *op); });
}

void Engine::RunInvokes() {
    std::erase_if(invokes_, [](const Invoke& i) { return !i.target; });
    // Holds sequence numbers, not iterators, because the calls below may add or cancel entries and
    // so move the others.
    std::vector<std::uint64_t> due;
    for (const Invoke& i : invokes_)
        if (i.frame < time_.frameCount && time_.time + kTimeSlack >= i.due) due.push_back(i.seq);
    if (due.empty()) return;
    auto find = [&](std::uint64_t seq) {
        return std::find_if(invokes_.begin(), invokes_.end(), [&](const Invoke& i) { return i.seq == seq; });
    };
    // Earliest due first; equal times run in the order they were added.
    std::sort(due.begin(), due.end(), [&](std::uint64_t a, std::uint64_t b) {
        const double da = find(a)->due, db = find(b)->due;
        return da != db ? da < db : a < b;
    });
    for (const std::uint64_t seq : due) {
        auto it = find(seq);
        if (it == invokes_.end() || !it->target) continue;  // cancelled or destroyed by an earlier call
        Behaviour* b = it->target.get();
        // Copied because the entry may be erased before the call.
        const std::string op = it->op;
        if (it->repeating) {
            // Counts on from the old due time, not from now, so lateness does not add up: due at
            // 1.0 with rate 0.5 and run at 1.02, it is next due at 1.5. The new frame stamp limits
            // it to one run a frame, so a backlog is worked off over several frames.
            it->due += std::max(it->rate, 0.0f);
            it->frame = time_.frameCount;
        } else {
            // Erased before the call, so the operation can schedule itself again and HasInvoke no
            // longer counts this entry.
            invokes_.erase(it);
        }
        const Operation* o = b->Type().FindOp(op);
        Call(*b, op.c_str(), [&] { o->call(*b, Arg{}); });
    }
}

// ---- routines -------------------------------------------------------------------------------

std::shared_ptr<RoutineState> Engine::StartRoutineState(Behaviour& owner, Routine routine, const std::string& name) {
    if (!routine) return nullptr;
    auto s = std::make_shared<RoutineState>();
    // The state now owns the coroutine frame; ResumeRoutine or StopRoutine destroys it.
    s->handle = routine.Release();
    s->owner = &owner;
    s->name = name;
    s->handle.promise().owner = &owner;
    // Listed before its first step, so a StopRoutines made during that step finds it. The returned
    // state may already be done.
    routines_.push_back(s);
    ResumeRoutine(s);  // runs at once up to its first wait
    return s;
}

RoutineHandle Engine::StartRoutine(Behaviour& owner, Routine routine, const std::string& name) {
    return RoutineHandle(StartRoutineState(owner, std::move(routine), name));
}

// Runs the routine to its next wait, its end or an error. The old wait is cleared first, so only
// what this step sets counts afterwards.
void Engine::ResumeRoutine(const std::shared_ptr<RoutineState>& s) {
    if (s->done || !s->handle) return;
    auto& p = s->handle.promise();
    p.wait = WaitKind::None;
    p.child.reset();
    // Tells StopRoutine that the frame is executing and must not be destroyed yet.
    s->running = true;
    s->handle.resume();
    s->running = false;
    if (p.error) {
        try {
            std::rethrow_exception(p.error);
        } catch (const std::exception& e) {
            Log::Error(std::string(e.what()) + " (in routine " + (s->name.empty() ? "" : s->name + " ") + "of " +
                       s->owner->Type().name + " on " + s->owner->gameObject().Path() + ")");
        }
        s->done = true;
    }
    if (s->handle.done()) s->done = true;
    // Reached after a normal end, an error, or a stop from within. Clearing the handle keeps the
    // frame from being destroyed twice.
    if (s->done && s->handle) {
        s->handle.destroy();
        s->handle = nullptr;
    }
}

void Engine::StopRoutine(const std::shared_ptr<RoutineState>& s) {
    if (s->done) return;
    s->done = true;
    // A routine that stops itself is still on the stack: its frame goes when it suspends.
    if (!s->running && s->handle) {
        s->handle.destroy();
        s->handle = nullptr;
    }
}

void Engine::StopRoutines(const Behaviour& owner, const std::string* name) {
    // The copy keeps the walk valid and the states alive, as destroying a frame runs the
    // destructors of its locals.
    const auto copy = routines_;
    for (const auto& s : copy)
        if (s->owner == &owner && (!name || s->name == *name)) StopRoutine(s);
}

void Engine::RunRoutines(bool endOfFrame) {
    const std::int64_t frame = time_.frameCount;
    auto ready = [&](const RoutineState& s) {
        const auto& p = s.handle.promise();
        if (endOfFrame) return p.wait == WaitKind::EndOfFrame && !(p.frame == frame && p.inEndPass);
        switch (p.wait) {
            // Needs a later frame even for a wait of zero. The slack lets a resumeAt of 0.1f,
            // about 0.1000000015, pass when the time is 0.1.
            case WaitKind::Seconds: return p.frame < frame && time_.time + kTimeSlack >= p.resumeAt;
            case WaitKind::NextFrame: return p.frame < frame;
            // No frame test here, so a parent can go on in the frame its child finishes.
            case WaitKind::Routine: return !p.child || p.child->done;
            default: return false;
        }
    };
    // A routine whose child finishes later in the walk resumes in another walk of the same frame.
    for (bool progressed = true; progressed;) {
        // With a parent at index 0 and its child at 2, the first walk ends the child and the
        // second resumes the parent. Frame tests hold back the other waits, so the walks run out.
        progressed = false;
        // Goes by index and reads the size each time, because a resumed routine may start others
        // and make the vector reallocate.
        for (std::size_t i = 0; i < routines_.size(); ++i) {
            const std::shared_ptr<RoutineState> s = routines_[i];
            if (s->done || !s->handle || !ready(*s)) continue;
            const bool wasChildWait = s->handle.promise().wait == WaitKind::Routine;
            ResumeRoutine(s);
            progressed = progressed || wasChildWait || s->done;
        }
        if (endOfFrame) break;
    }
    // Finished entries go only after the walks, so indices stay steady during them.
    std::erase_if(routines_, [](const auto& s) { return s->done; });
}

}  // namespace sj
