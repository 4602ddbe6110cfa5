#include "game/util/destroy_after_time.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace sj {

const bool DestroyAfterTime::registered_ = RegisterComponent<DestroyAfterTime>("DestroyAfterTime", [](auto& t) {
    t.Field("time", &DestroyAfterTime::time);
    t.Op("RemoveLater", &DestroyAfterTime::RemoveLater);
});

void DestroyAfterTime::Start() { StartRoutine("RemoveLater"); }

Routine DestroyAfterTime::RemoveLater() {
    co_await Wait(time);
    sj::Destroy(gameObject());
}

}  // namespace sj
