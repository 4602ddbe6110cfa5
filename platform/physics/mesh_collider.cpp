/*
 * Describes a mesh collider to the physics module as a Shape sharing its mesh, and compares shapes
 * by mesh pointer, not by triangles.
 */
#include "platform/physics/mesh_collider.h"

namespace sj {

static const bool registered = RegisterComponent<MeshCollider>("MeshCollider", [](auto& t) {
    t.Field("isTrigger", &MeshCollider::isTrigger);
});

Shape MeshCollider::LocalShape() const {
    Shape s;
    s.type = ShapeType::Mesh;
    s.mesh = sharedMesh;
    return s;
}

bool MeshCollider::ShapeIs(const Shape& s) const {
    return s.type == ShapeType::Mesh && s.center == Vector3{} && s.mesh == sharedMesh;
}

}  // namespace sj
