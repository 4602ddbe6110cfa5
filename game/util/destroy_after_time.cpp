#include "game/util/destroy_after_time.h"

#include "platform/core/engine.h"

namespace sj {

const bool DestroyAfterTime::registered_ = RegisterComponent<DestroyAfterTime>("DestroyAfterTime", [](auto& t) {
    t.Field("time", &DestroyAfterTime::time);
    t.Op("RemoveLater", &DestroyAfterTime::RemoveLater);
});

void DestroyAfterTime::Start() {}
Routine DestroyAfterTime::RemoveLater() { co_return; }

}  // namespace sj
