#include "game/util/buttons.h"

#include "platform/core/game_object.h"
#include "platform/render/material.h"
#include "platform/ui/button.h"

namespace sj {

const bool Buttons::registered_ = RegisterComponent<Buttons>("Buttons", [](auto& t) {
    t.Field("Mat", &Buttons::Mat);
    t.Field("PaintObject", &Buttons::PaintObject);
    t.Op("Onclick", &Buttons::Onclick);
});

void Buttons::Start() {}
void Buttons::Onclick() {}

}  // namespace sj
