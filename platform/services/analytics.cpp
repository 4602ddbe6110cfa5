/*
 * Answers dependency checks through the service queue and records the calls made. A check returns
 * a task at once; a queued notification later stores the result in the state both share, then runs
 * the handlers gathered so far. Handlers added after that get a notification of their own.
 * Everything queued here carries the current generation, so Reset silences what is still waiting.
 */
#include "platform/services/analytics.h"

#include <optional>

#include "platform/core/log.h"
#include "platform/services/service_queue.h"

namespace sj {

struct DependencyTask::State {
    std::optional<DependencyStatus> result;
    std::vector<std::function<void(DependencyStatus)>> handlers;
};

namespace {

struct AnalyticsState {
    std::uint64_t generation = 0;
    DependencyStatus status = DependencyStatus::Available;
    bool up = false;
    std::vector<std::string> calls;
};

AnalyticsState& S() {
    static AnalyticsState s;
    return s;
}

void Later(std::function<void()> fn) {
    ServiceQueue::Post(0, [gen = S().generation, fn = std::move(fn)] {
        if (S().generation == gen) fn();
    });
}

void RunHandlers(const std::shared_ptr<DependencyTask::State>& task) {
    // The list is emptied before any handler runs, so each runs once. A handler that calls
    // ContinueWith on the same task adds to the emptied list and is served by a later
    // notification. The result must be set before this is called.
    const auto handlers = std::move(task->handlers);
    task->handlers.clear();
    for (const auto& h : handlers) h(*task->result);
}

}  // namespace

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdateRequired: return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "UnavailableOther";
}

void DependencyTask::ContinueWith(std::function<void(DependencyStatus)> handler) {
    if (!state_ || !handler) return;
    state_->handlers.push_back(std::move(handler));
    // Before the result is in, the check's own notification will run the handler. Two handlers
    // added after it queue two runs: the first serves both and the second finds an empty list.
    if (state_->result) Later([s = state_] { RunHandlers(s); });
}

bool DependencyTask::IsCompleted() const { return state_ && state_->result.has_value(); }

DependencyTask Analytics::CheckAndFixDependenciesAsync() {
    S().calls.push_back("CheckAndFixDependenciesAsync");
    Log::Info("Analytics stand-in: checking dependencies");
    DependencyTask task;
    task.state_ = std::make_shared<DependencyTask::State>();
    // The status is copied now, so a later SetDependencyStatus affects new checks but not this
    // one.
    Later([s = task.state_, status = S().status] {
        s->result = status;
        RunHandlers(s);
    });
    return task;
}

void Analytics::GetDefaultInstance() {
    S().calls.push_back("GetDefaultInstance");
    if (!S().up) Log::Info("Analytics stand-in: up");
    S().up = true;
}

bool Analytics::IsUp() { return S().up; }
void Analytics::SetDependencyStatus(DependencyStatus status) { S().status = status; }
const std::vector<std::string>& Analytics::Calls() { return S().calls; }

void Analytics::Reset() {
    // The assignment below sets the generation back to 0, so the raised number is restored after
    // it; otherwise notifications from before the reset could match again.
    const std::uint64_t generation = S().generation + 1;
    S() = AnalyticsState{};
    S().generation = generation;
}

}  // namespace sj
