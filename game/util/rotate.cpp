#include "game/util/rotate.h"

#include "platform/core/game_object.h"

namespace sj {

const bool Rotate::registered_ = RegisterComponent<Rotate>("Rotate", [](auto& t) { t.Field("speed", &Rotate::speed); });

void Rotate::Update() {}

}  // namespace sj
