#pragma once
// MeshCollider: a triangle mesh, for ground, shores and decks. Static, or carried by a kinematic
// body; a dynamic body does not collide through it. As a trigger it reports its surface only.
#include <memory>

#include "platform/physics/collider.h"

namespace sj {

class MeshCollider : public Collider {
public:
    std::shared_ptr<const TriangleMesh> sharedMesh;

protected:
    Shape LocalShape() const override;
    bool ShapeIs(const Shape& s) const override;
};

}  // namespace sj
