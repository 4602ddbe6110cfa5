#include "game/util/draggable_script.h"

#include "platform/core/game_object.h"

namespace sj {

const bool DraggableScript::registered_ = RegisterComponent<DraggableScript>("DraggableScript", [](auto& t) {
    t.Field("screenPoint", &DraggableScript::screenPoint);
    t.Field("offset", &DraggableScript::offset);
});

void DraggableScript::Update() {}
void DraggableScript::OnMouseDown() {}
void DraggableScript::OnMouseDrag() {}

}  // namespace sj
