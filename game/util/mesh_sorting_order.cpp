#include "game/util/mesh_sorting_order.h"

#include "platform/core/game_object.h"
#include "platform/render/renderer.h"

namespace sj {

const bool MeshSortingOrder::registered_ = RegisterComponent<MeshSortingOrder>("MeshSortingOrder");

void MeshSortingOrder::Awake() {}
void MeshSortingOrder::OnEnable() {}

}  // namespace sj
