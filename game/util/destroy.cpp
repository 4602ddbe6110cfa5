#include "game/util/destroy.h"

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"

namespace sj {

const bool Destroy::registered_ = RegisterComponent<Destroy>("Destroy", [](auto& t) {
    t.Field("source", &Destroy::source);
    t.Op("ScaleDown", &Destroy::ScaleDown);
});

void Destroy::Awake() {}
void Destroy::Start() {}
void Destroy::ScaleDown() {}

}  // namespace sj
