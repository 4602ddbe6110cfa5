/*
 * Builds Bullet collision shapes from collider descriptions. BuildShape retires the old shapes,
 * makes the new one and hands meshes on to BuildMesh, while LocalTransform gives the frame the
 * shape is placed in. Sizes use the absolute scale but the centre uses the signed one, so a
 * mirrored collider shifts its centre and keeps positive extents.
 */
#include "platform/physics/physics_world_impl.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include <string>

#include "platform/core/log.h"

namespace sj {

// The collider's frame relative to its body (or the world), with its centre applied.
btTransform PhysicsWorld::Impl::LocalTransform(const ColliderRec& c) const {
    // With scale (-2, 1, 1) a centre of (1, 0, 0) becomes (-2, 0, 0).
    const Vector3 centre = Vector3::Scale(c.shape.center, c.shape.scale);
    btTransform t = ToBt(c.pose);
    // Transforming the centre by the pose rotates it too, so the offset follows the collider's own
    // axes.
    t.setOrigin(t * ToBt(centre));
    return t;
}

// Old shapes move to the graveyard instead of being freed here, because collision objects and
// compounds still point to them until Flush has rebuilt those.
void PhysicsWorld::Impl::BuildShape(ColliderRec& c) {
    if (c.btShape) graveyard.push_back(std::move(c.btShape));
    if (c.meshShape) {
        // The mesh shape's triangle data goes with it.
        graveyard.push_back(std::move(c.meshShape));
    }
    const Shape& s = c.shape;
    const Vector3 scale = Abs(s.scale);
    switch (s.type) {
    case ShapeType::Box: {
        Vector3 half = Vector3::Scale(Abs(s.size), scale) * 0.5f;
        // A flat box, say of size (2, 2, 0), keeps a thickness of kMinExtent on each side instead
        // of none.
        half = {std::max(half.x, kMinExtent), std::max(half.y, kMinExtent), std::max(half.z, kMinExtent)};
        auto box = std::make_unique<btBoxShape>(ToBt(half));
        const float smallest = std::min(half.x, std::min(half.y, half.z));
        // The margin lies inside the box, so it has to stay well below the thinnest half extent:
        // 0.1 gives 0.02, while 0.5 would give 0.1 and is held at 0.04.
        box->setMargin(std::min(0.04f, smallest * 0.2f));
        c.btShape = std::move(box);
        break;
    }
    case ShapeType::Sphere:
        // A sphere cannot be stretched, so the largest scale axis sets its radius.
        c.btShape = std::make_unique<btSphereShape>(std::max(std::fabs(s.radius) * MaxComponent(scale), kMinExtent));
        break;
    case ShapeType::Capsule: {
        // A direction outside 0 to 2 falls back to the y axis.
        const int axis = s.direction < 0 || s.direction > 2 ? 1 : s.direction;
        const float across = axis == 0 ? std::max(scale.y, scale.z)
                             : axis == 1 ? std::max(scale.x, scale.z)
                                         : std::max(scale.x, scale.y);
        const float radius = std::max(std::fabs(s.radius) * across, kMinExtent);
        const float height = std::fabs(s.height) * scale[axis];
        // The height includes both caps, but Bullet wants only the part between them: height 2
        // with radius 0.5 leaves 1. A height below the diameter leaves 0, which is a sphere.
        const float cylinder = std::max(0.0f, height - 2 * radius);
        if (axis == 0) c.btShape = std::make_unique<btCapsuleShapeX>(radius, cylinder);
        else if (axis == 1) c.btShape = std::make_unique<btCapsuleShape>(radius, cylinder);
        else c.btShape = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        break;
    }
    case ShapeType::Mesh:
        BuildMesh(c, scale);
        break;
    }
    c.shapeDirty = false;
}

// Copies only the usable triangles, since Bullet would follow a bad index without checking it. A
// missing mesh, or one with no usable triangle, gets an empty shape.
void PhysicsWorld::Impl::BuildMesh(ColliderRec& c, const Vector3& scale) {
    c.meshIndices.clear();
    const TriangleMesh* mesh = c.shape.mesh.get();
    size_t dropped = 0;
    if (mesh) {
        const int count = int(mesh->vertices.size());
        for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
            const int a = mesh->indices[i], b = mesh->indices[i + 1], d = mesh->indices[i + 2];
            if (a < 0 || b < 0 || d < 0 || a >= count || b >= count || d >= count ||
                !Finite(mesh->vertices[a]) || !Finite(mesh->vertices[b]) || !Finite(mesh->vertices[d])) {
                ++dropped;
                continue;
            }
            c.meshIndices.insert(c.meshIndices.end(), {a, b, d});
        }
        // One or two indices left at the end count as one dropped triangle: 7 indices make two
        // triangles and one dropped.
        if (mesh->indices.size() % 3 != 0) ++dropped;
    }
    if (dropped > 0)
        Log::Warning("MeshCollider: dropped " + std::to_string(dropped) + " malformed triangle(s)");
    if (c.meshIndices.empty()) {
        c.btShape = std::make_unique<btEmptyShape>();
        return;
    }
    // Bullet reads the vertices in place; the shared mesh outlives the shape.
    c.meshData = std::make_unique<btTriangleIndexVertexArray>(
        int(c.meshIndices.size() / 3), c.meshIndices.data(), int(3 * sizeof(int)),
        int(mesh->vertices.size()), const_cast<btScalar*>(&mesh->vertices[0].x), int(sizeof(Vector3)));
    auto bvh = std::make_unique<btBvhTriangleMeshShape>(c.meshData.get(), true);
    if (scale == Vector3::one()) {
        c.btShape = std::move(bvh);
    } else {
        // The scaled shape only points to the unscaled one, so meshShape has to keep that alive
        // beside it.
        c.btShape = std::make_unique<btScaledBvhTriangleMeshShape>(bvh.get(), ToBt(scale));
        c.meshShape = std::move(bvh);
    }
}

}  // namespace sj
