/*
 * Turns one object's shape into triangles for the navigation bake, taking the first it finds: its
 * own mesh, a MeshCollider's mesh, then a BoxCollider; with none of them it adds nothing.
 */
#include "platform/nav/nav_mesh_source.h"

#include "platform/core/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/mesh_collider.h"

namespace sj {

static const bool registered = RegisterComponent<NavMeshSource>("NavMeshSource", [](auto& t) {
    t.Field("area", &NavMeshSource::area);
});

void NavMeshSource::Collect(NavGeometry& g) const {
    const Matrix4x4 toWorld = transform().localToWorldMatrix();
    if (mesh) {
        g.Add(mesh->vertices, mesh->indices, toWorld, area);
    } else if (const auto* m = GetComponent<MeshCollider>(); m && m->sharedMesh) {
        g.Add(m->sharedMesh->vertices, m->sharedMesh->indices, toWorld, area);
    } else if (const auto* b = GetComponent<BoxCollider>()) {
        const Vector3 h = b->size * 0.5f, c = b->center;
        std::vector<Vector3> v;
        // Bits 0, 1 and 2 of i pick the +x, +y and +z side, so corner 6 (binary 110) is at -x, +y,
        // +z; the index list below relies on this numbering.
        for (int i = 0; i < 8; ++i) v.push_back(c + Vector3{i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z});
        // Outward faces; the top (+Y) is what agents stand on.
        g.Add(v, {2, 6, 7, 2, 7, 3, 0, 1, 5, 0, 5, 4, 0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5, 0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6},
              toWorld, area);
    }
}

}  // namespace sj
