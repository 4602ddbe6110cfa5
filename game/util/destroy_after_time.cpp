/*
 * Starts a routine that sleeps for the configured delay and then destroys the object it runs on.
 */
#include "game/util/destroy_after_time.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace sj {

static const bool registered = RegisterComponent<DestroyAfterTime>("DestroyAfterTime");

void Register(TypeBuilder<DestroyAfterTime>& t) {
    t.Field("time", &DestroyAfterTime::time);
    t.Op("RemoveLater", &DestroyAfterTime::RemoveLater);
}

void DestroyAfterTime::Start() { StartRoutine(&DestroyAfterTime::RemoveLater); }

Routine DestroyAfterTime::RemoveLater() {
    // A time set before Start is the one used; the default gives 2 seconds.
    co_await Wait(time);
    sj::Destroy(gameObject());
}

}  // namespace sj
