#pragma once
// Stand-in for the analytics SDK's start-up: a dependency check that answers later with a status,
// a continuation that runs once when it does, and the default application instance that brings
// the service up. The continuation runs on the main thread, from the frame (the real SDK gives it
// a worker thread; the game's handler touches no game state either way).
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sj {

enum class DependencyStatus {
    Available = 0,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};
const char* DependencyStatusName(DependencyStatus status);  // "Available", "UnavailableMissing", ...

// The pending answer of a dependency check.
class DependencyTask {
public:
    // Runs `handler` once with the status, on a later frame (also when the check has already ended).
    void ContinueWith(std::function<void(DependencyStatus)> handler);
    bool IsCompleted() const;
    struct State;  // shared with the stand-in that completes it

private:
    friend class Analytics;
    std::shared_ptr<State> state_;
};

class Analytics {
public:
    static DependencyTask CheckAndFixDependenciesAsync();
    static void GetDefaultInstance();  // brings the service up; there is nothing to keep
    static bool IsUp();

    // ---- tests
    static void SetDependencyStatus(DependencyStatus status);  // what the next checks report (Available)
    static const std::vector<std::string>& Calls();
    static void Reset();  // also back to Available
};

}  // namespace sj
