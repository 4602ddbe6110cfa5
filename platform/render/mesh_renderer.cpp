/*
 * Registers the mesh renderer, taking its fields from the Renderer base.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/core/game_object.h"

namespace sj {

static const bool registered = RegisterComponent<MeshRenderer>("MeshRenderer", [](auto& t) { t.template Base<Renderer>(); });

}  // namespace sj
