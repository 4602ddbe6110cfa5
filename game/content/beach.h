#pragma once
// The beach's ground: a winding shore rising into hills, the sea floor falling away. The mesh
// (also the render asset "Beach") spans 120 x 80 about its origin; the showcase sets it at
// z = 12, where BeachHeight gives its height in world space.
#include "platform/render/mesh_data.h"

namespace sj {

MeshData BeachMesh();
float BeachHeight(float x, float z);
float BeachShoreZ(float x);  // where the sand meets the still water line along x

}  // namespace sj
