/*
 * Registers the mesh filter with its mesh as a scene data field.
 */
#include "platform/render/mesh_filter.h"

#include "platform/core/game_object.h"

namespace sj {

static const bool registered = RegisterComponent<MeshFilter>("MeshFilter", [](auto& t) { t.Field("mesh", &MeshFilter::mesh); });

}  // namespace sj
