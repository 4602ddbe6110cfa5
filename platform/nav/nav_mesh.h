#pragma once
// The navigation module's table of contents and its queries. Components: NavMeshAgent
// (nav_mesh_agent.h) walks its object over the mesh; NavMeshSource (nav_mesh_source.h) marks
// the geometry the mesh is baked from when a scene loads (nav_system.h).
#include <string>

#include "platform/nav/nav_world.h"

namespace sj {

class NavMesh {
public:
    static constexpr int AllAreas = kNavAllAreas;
    // The nearest point of the mesh within maxDistance of source, in the areas of areaMask.
    static bool SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask);
    static int GetAreaFromName(const std::string& name);  // -1 when there is none
};

}  // namespace sj
