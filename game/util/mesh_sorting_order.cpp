/*
 * Sets a high sorting order on the object's renderer, if it has one, both on waking and on every
 * enable, so re-enabling restores a changed order.
 */
#include "game/util/mesh_sorting_order.h"

#include "platform/core/game_object.h"
#include "platform/render/renderer.h"

namespace sj {

namespace {
constexpr int kOnTop = 1000;

void DrawOnTop(const Component& c) {
    if (Renderer* r = c.GetComponent<Renderer>()) r->sortingOrder = kOnTop;
}
}  // namespace

static const bool registered = RegisterComponent<MeshSortingOrder>("MeshSortingOrder");

void MeshSortingOrder::Awake() { DrawOnTop(*this); }
void MeshSortingOrder::OnEnable() { DrawOnTop(*this); }

}  // namespace sj
