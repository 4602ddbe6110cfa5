#pragma once
// Inside the navigation module: baking a tiled Detour mesh from triangle soup with Recast's
// tiled pipeline, the tiles built on all cores and added in order. NavWorld::Bake calls it.
#include <string>

#include "platform/nav/nav_world.h"

class dtNavMesh;

namespace sj {

// The baked mesh (free it with dtFreeNavMesh), or null with the reason when the input is out of
// range or nothing walkable came out.
dtNavMesh* BakeNavMesh(const NavGeometry& geometry, const NavBakeSettings& settings, std::string& error);

int NavPolygonCount(const dtNavMesh* mesh);

}  // namespace sj
