#pragma once
// NavMeshSource: marks its object's geometry for the navigation mesh: the shape of its
// BoxCollider or MeshCollider, or `mesh` when set, in the navigation area `area`
// (0 "Walkable", 1 "Not Walkable" to block, 2 "Jump").
#include <memory>

#include "platform/core/behaviour.h"
#include "platform/nav/nav_world.h"
#include "platform/physics/physics_world.h"

namespace sj {

class NavMeshSource : public Behaviour {
public:
    int area = 0;
    std::shared_ptr<const TriangleMesh> mesh;

    // Adds this object's triangles, in world space, to the geometry.
    void Collect(NavGeometry& geometry) const;
};

}  // namespace sj
