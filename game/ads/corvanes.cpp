#include "game/ads/corvanes.h"

#include <string>

#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/services/analytics.h"

namespace sj {

static const bool registered = RegisterComponent<Corvanes>("Corvanes");

namespace {

// One handler for every instance. The real service runs it off the main thread, so it touches
// no game state: it only brings the service up or says why it could not.
void OnDependenciesChecked(DependencyStatus status) {
    if (status == DependencyStatus::Available) {
        Analytics::GetDefaultInstance();
        return;
    }
    Log::Error(std::string("Could not resolve all Corvane dependencies: ") + DependencyStatusName(status));
}

}  // namespace

void Corvanes::Start() { Analytics::CheckAndFixDependenciesAsync().ContinueWith(OnDependenciesChecked); }

}  // namespace sj
