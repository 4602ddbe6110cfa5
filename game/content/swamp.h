#pragma once
// The swamp's ground: mud banks and hummocks round a still, dark backwater. The mesh (the render
// asset "Swamp") spans 120 x 80 about its origin like the beach's and keeps its play strip: the
// bank meets the water near z = 0 of the play scene's frame, where the mesh sits at z = 12.
#include "platform/render/mesh_data.h"

namespace sj {

MeshData SwampMesh();
float SwampHeight(float x, float z);
float SwampBankZ(float x);  // where the mud meets the still water line along x

}  // namespace sj
