// The engine's life and its frame: the phases in the order engine.h documents.
#include "platform/core/engine.h"

#include <algorithm>
#include <cassert>

#include "platform/core/engine_detail.h"
#include "platform/core/log.h"
#include "platform/core/random.h"

namespace sj {

using engine_detail::kTimeSlack;

// Set in the constructor and cleared as the destructor's last step, so callbacks that run during
// teardown can still reach the engine through Current().
Engine* Engine::current_ = nullptr;

Engine::Engine(EngineOptions options)
    : screenWidth(options.screenWidth), screenHeight(options.screenHeight), host_(std::move(options.host)) {
    assert(!current_ && "one engine at a time");
    if (!host_) host_ = std::make_unique<HeadlessHost>();
    static std::uint64_t engines = 0;
    // Counts from 1, because 0 means "nothing cached" in GetSystem. A later engine gets a new
    // number, so a system pointer remembered from an earlier engine no longer matches.
    serial_ = ++engines;
    current_ = this;
    Random::InitState(options.seed);
}

Engine::~Engine() {
    tearingDown_ = true;
    ForEachSystem([](EngineSystem& s) { s.Shutdown(); });
    // Objects go first, while the systems they talk to in OnDisable/OnDestroy still exist.
    DestroyRoots(false);
    routines_.clear();
    invokes_.clear();
    CollectGarbage();
    objects_.clear();
    templates_.clear();
    // Makes GetSystem's cached pointers stop matching before the systems they point to are freed.
    serial_ = 0;
    systems_.clear();
    current_ = nullptr;
}

Engine& Engine::Current() {
    assert(current_ && "no engine is running");
    return *current_;
}

Engine* Engine::TryCurrent() { return current_; }

// ---- frames ---------------------------------------------------------------------------------

void Engine::ForEachSystem(const std::function<void(EngineSystem&)>& fn) {
    // By index: a system may add another (it takes its first turn in the next pass).
    const std::size_t n = systems_.size();
    for (std::size_t i = 0; i < n; ++i) fn(*systems_[i]);
}

void Engine::Frame(double realSeconds) {
    TimeState& t = time_;
    t.frameCount++;
    const double real = std::max(0.0, realSeconds);
    t.realDeltaTime = realSeconds;
    // Only scaled time is capped. With a maximum of 0.1 and a time scale of 1, a 0.5 s frame adds
    // 0.1 to time but 0.5 to unscaledTime.
    const double clamped = std::min(real, static_cast<double>(t.maximumDeltaTime));
    t.unscaledDeltaTime = static_cast<float>(real);
    t.unscaledTime += real;
    const double scaled = clamped * t.timeScale;
    t.deltaTime = static_cast<float>(scaled);
    t.time += scaled;
    // Moves a fifth of the way to the new delta: from 0.02 with a frame of 0.03 it becomes 0.022.
    // The first frame has nothing to blend with and is taken as is.
    t.smoothDeltaTime = t.frameCount == 1 ? t.deltaTime : t.smoothDeltaTime + (t.deltaTime - t.smoothDeltaTime) * 0.2f;

    // 1. input, sounds, outside notifications
    ForEachSystem([&](EngineSystem& s) { s.PollInput(); });
    ForEachSystem([&](EngineSystem& s) { s.AdvanceAudio(t.unscaledDeltaTime); });
    ForEachSystem([&](EngineSystem& s) { s.DeliverNotifications(); });

    // 2. fixed steps
    t.fixedAccumulator += scaled;
    // With a step of 0.02, an accumulator of 0.05 runs two steps and carries 0.01 into the next
    // frame. The slack lets a sum that rounding left just under a step still count, and the test
    // for a positive step keeps a zero step from looping forever.
    while (t.fixedAccumulator + kTimeSlack >= t.fixedDeltaTime && t.fixedDeltaTime > 0) {
        t.fixedAccumulator -= t.fixedDeltaTime;
        t.fixedTime += t.fixedDeltaTime;
        t.inFixedStep = true;
        // RunTicks skips behaviours that have not started, so those queued since the last pass
        // need their Start here to get this step's FixedUpdate.
        RunStartPass();
        RunTicks(fixedList_, &Behaviour::FixedUpdate, "FixedUpdate");
        ForEachSystem([&](EngineSystem& s) { s.FixedStep(t.fixedDeltaTime); });
        t.inFixedStep = false;
    }
    // A step taken on the slack leaves the accumulator slightly below zero.
    if (t.fixedAccumulator < 0) t.fixedAccumulator = 0;

    // 3. Start, Update
    RunStartPass();
    RunTicks(updateList_, &Behaviour::Update, "Update");

    // 4. delayed calls, routines
    RunInvokes();
    RunRoutines(false);

    // 5. navigation, animation
    ForEachSystem([&](EngineSystem& s) { s.MoveAgents(t.deltaTime); });
    ForEachSystem([&](EngineSystem& s) { s.Animate(t.deltaTime); });

    // 6. LateUpdate
    RunTicks(lateList_, &Behaviour::LateUpdate, "LateUpdate");

    // 7. render
    ForEachSystem([&](EngineSystem& s) { s.Render(); });

    // 8. end of frame
    inEndOfFrame_ = true;
    RunRoutines(true);
    inEndOfFrame_ = false;
    RunRemovals();
    ForEachSystem([&](EngineSystem& s) { s.EndOfFrame(); });
    RunSceneRequests();
    RunRemovals();
    // Must come last: the tick lists and the start queue hold raw pointers, so destroyed
    // behaviours stay allocated until they have been taken out of those lists.
    CollectGarbage();
}

void Engine::RunFrames(int count, double realSeconds) {
    for (int i = 0; i < count && !quitRequested_; ++i) Frame(realSeconds);
}

void Engine::Call(Behaviour& b, const char* what, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string(e.what()) + " (in " + b.Type().name + "." + what + " on " + b.gameObject().Path() + ")");
    }
}

void Engine::RunStartPass() {
    if (startQueue_.empty()) return;
    // Taken out whole, so a behaviour queued by a Start below lands in the emptied member and
    // waits for the next pass instead of growing the list being walked.
    const std::vector<Behaviour*> queue = std::move(startQueue_);
    startQueue_.clear();
    for (Behaviour* b : queue) {
        if (b->IsDestroyed() || b->started_ || !b->live_ || RemovalDue(*b)) continue;
        // Set before the call, so a Start that throws is not run again and the behaviour still
        // gets its ticks.
        b->started_ = true;
        Call(*b, "Start", [b] { b->Start(); });
    }
}

void Engine::RunTicks(std::vector<Behaviour*>& list, void (Behaviour::*tick)(), const char* what) {
    // New behaviours are appended and first tick next phase; removed ones are only compacted away
    // at the end of the frame, so indices stay valid while we walk.
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = list[i];
        // Checked afresh for each entry, since an earlier tick in this same pass may have disabled
        // or destroyed this one.
        if (!b->live_ || !b->started_ || b->IsDestroyed() || (removalFlagged_ && RemovalDue(*b))) continue;
        // Caught per behaviour: a throw ends this one tick, while the rest of the list still runs
        // and the behaviour stays listed for the next phase.
        try {
            (b->*tick)();
        } catch (const std::exception& e) {
            Log::Error(std::string(e.what()) + " (in " + b->Type().name + "." + what + " on " + b->gameObject().Path() + ")");
        }
    }
}

}  // namespace sj
