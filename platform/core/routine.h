#pragma once
// Timed routines: a component operation returning Routine that co_awaits waits in game time.
//
//   Routine SpeedUp() {
//       speed *= 2;
//       co_await Wait(5);     // game seconds: stands still while the time scale is 0
//       speed /= 2;
//   }
//   StartRoutine("SpeedUp");  // by its registered name, or StartRoutine(SpeedUp()) from code
//
// The engine resumes routines from its own loop (never by chaining one coroutine into another),
// after the frame's Update and delayed calls; EndOfFrame() resumes at the end of the frame.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <utility>

namespace sj {

class Behaviour;
struct RoutineState;

enum class WaitKind { None, Seconds, NextFrame, EndOfFrame, Routine };

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double resumeAt = 0;
        std::int64_t frame = 0;        // the frame in which the routine suspended
        bool inEndPass = false;        // ... and whether it was in the end-of-frame pass
        Behaviour* owner = nullptr;
        std::shared_ptr<RoutineState> child;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() {
        if (h_) h_.destroy();
    }

    Handle Release() { return std::exchange(h_, {}); }
    explicit operator bool() const { return static_cast<bool>(h_); }

    // `co_await Child()` runs the child at once, as its own routine of the same behaviour,
    // and resumes the caller after the child has finished.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle caller);
    void await_resume() const noexcept {}

private:
    Handle h_;
};

// A running routine, as the engine keeps it.
struct RoutineState {
    Routine::Handle handle;
    Behaviour* owner = nullptr;
    std::string name;  // the operation it was started by; empty when started from code
    bool done = false;
    bool running = false;  // on the stack right now: stopping it must wait until it suspends
    ~RoutineState();
};

// What StartRoutine returns: lets the starter stop it or wait for it.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool IsRunning() const;
    const std::weak_ptr<RoutineState>& State() const { return state_; }

    bool await_ready() const noexcept { return !IsRunning(); }
    void await_suspend(Routine::Handle caller) const;
    void await_resume() const noexcept {}

private:
    std::weak_ptr<RoutineState> state_;
};

struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitFrame {
    WaitKind kind;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Game seconds (scaled time): a wait of 0 still lasts until the next frame.
inline WaitSeconds Wait(double seconds) { return {seconds}; }
inline WaitFrame NextFrame() { return {WaitKind::NextFrame}; }
inline WaitFrame EndOfFrame() { return {WaitKind::EndOfFrame}; }

}  // namespace sj
