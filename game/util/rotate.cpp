/*
 * Scales the turn by frame time, so speed 90 over a 0.02 s frame gives -1.8 degrees.
 */
#include "game/util/rotate.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace sj {

static const bool registered = RegisterComponent<Rotate>("Rotate", [](auto& t) { t.Field("speed", &Rotate::speed); });

void Rotate::Update() { transform().Rotate(Vector3::up(), -speed * Time::deltaTime(), Space::Self); }

}  // namespace sj
