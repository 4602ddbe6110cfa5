/*
 * Builds, joins, splits and checks triangle meshes kept as parallel per-vertex arrays. Adding
 * geometry extends every array in step and grows the last sub-mesh, if sub-meshes are listed. An
 * empty bones or subMeshes array has its own meaning, no tags or one implicit range, so the
 * methods test for it before extending either.
 */
#include "platform/render/mesh_data.h"

#include <algorithm>
#include <string>

namespace sj {

// Without a list, any index yields the whole mesh, even 5; with a list, an index outside it yields
// an empty range.
SubMesh MeshData::GetSubMesh(int index) const {
    if (subMeshes.empty()) return {0, static_cast<uint32_t>(indices.size())};
    if (index < 0 || index >= static_cast<int>(subMeshes.size())) return {};
    return subMeshes[index];
}

// Corners are never shared between triangles, since each carries its face's normal. For a =
// (0,0,0), b = (0,1,0), c = (1,0,0) that normal is (0,0,-1).
void MeshData::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, const Color& color, Vector2 uva,
                           Vector2 uvb, Vector2 uvc) {
    const Vector3 n = Vector3::Cross(b - a, c - a).normalized();
    const uint32_t base = static_cast<uint32_t>(positions.size());
    for (const Vector3& p : {a, b, c}) {
        positions.push_back(p);
        normals.push_back(n);
        colors.push_back(color);
    }
    uvs.push_back(uva);
    uvs.push_back(uvb);
    uvs.push_back(uvc);
    // Once a mesh is tagged, new vertices take the last vertex's bone, which keeps the array at
    // one entry per vertex.
    if (!bones.empty()) bones.resize(positions.size(), bones.back());
    indices.push_back(base);
    indices.push_back(base + 1);
    indices.push_back(base + 2);
    if (!subMeshes.empty()) subMeshes.back().indexCount += 3;
}

// Splits along the diagonal a-c, giving six vertices; the uvs run (0,0), (0,1), (1,1), (1,0) from
// a to d.
void MeshData::AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Color& color) {
    AddTriangle(a, b, c, color, {0, 0}, {0, 1}, {1, 1});
    AddTriangle(a, c, d, color, {0, 0}, {1, 1}, {1, 0});
}

void MeshData::Append(const MeshData& other, const Matrix4x4& transform) {
    // Taken before any vertex is added: the other mesh's indices count from 0 and must be shifted
    // by the vertices already here.
    const uint32_t base = static_cast<uint32_t>(positions.size());
    // Normals go through the inverse transpose so that scaled parts keep true face normals.
    const Matrix4x4 inv = transform.inverse();
    for (size_t i = 0; i < other.positions.size(); ++i) {
        positions.push_back(transform.MultiplyPoint(other.positions[i]));
        const Vector3 n = i < other.normals.size() ? other.normals[i] : Vector3::up();
        // Uses only the 3x3 part, so moving a mesh doesn't bend its normals; scaling changes their
        // length, hence the normalizing below.
        const Vector3 tn{inv.m[0][0] * n.x + inv.m[0][1] * n.y + inv.m[0][2] * n.z,
                         inv.m[1][0] * n.x + inv.m[1][1] * n.y + inv.m[1][2] * n.z,
                         inv.m[2][0] * n.x + inv.m[2][1] * n.y + inv.m[2][2] * n.z};
        normals.push_back(tn.normalized());
        colors.push_back(i < other.colors.size() ? other.colors[i] : Color::white());
        uvs.push_back(i < other.uvs.size() ? other.uvs[i] : Vector2{});
    }
    // If either mesh has tags, the result needs them for all vertices. Four untagged vertices
    // followed by three tagged 2 become 0,0,0,0,2,2,2; untagged vertices appended to a tagged mesh
    // take its last bone.
    if (!other.bones.empty() || !bones.empty()) {
        const uint8_t fill = bones.empty() ? 0 : bones.back();
        bones.resize(base, fill);
        for (size_t i = 0; i < other.positions.size(); ++i)
            bones.push_back(i < other.bones.size() ? other.bones[i] : fill);
    }
    // A mirroring transform turns faces inside out: wind them the other way to keep them outward.
    const float det = Vector3::Dot(Vector3::Cross(transform.MultiplyVector({1, 0, 0}), transform.MultiplyVector({0, 1, 0})),
                                   transform.MultiplyVector({0, 0, 1}));
    for (size_t t = 0; t + 2 < other.indices.size(); t += 3) {
        indices.push_back(base + other.indices[t]);
        indices.push_back(base + other.indices[det < 0 ? t + 2 : t + 1]);
        indices.push_back(base + other.indices[det < 0 ? t + 1 : t + 2]);
    }
    if (!subMeshes.empty()) subMeshes.back().indexCount += static_cast<uint32_t>(other.indices.size());
}

void MeshData::BeginSubMesh() {
    // The first call must turn the implicit range into a real entry, or the earlier triangles
    // would belong to no sub-mesh. With 6 indices the list becomes {0,6}, {6,0}, and the next
    // triangle makes the last one {6,3}.
    if (subMeshes.empty()) subMeshes.push_back({0, static_cast<uint32_t>(indices.size())});
    subMeshes.push_back({static_cast<uint32_t>(indices.size()), 0});
}

void MeshData::SetColor(const Color& color) { std::fill(colors.begin(), colors.end(), color); }

void MeshData::SetBone(uint8_t bone) { bones.assign(positions.size(), bone); }

Bounds ComputeBounds(const MeshData& mesh) {
    if (mesh.positions.empty()) return {};
    Vector3 lo = mesh.positions[0], hi = lo;
    for (const Vector3& p : mesh.positions) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    // The centre is that of the bounding box; the radius then reaches the farthest vertex, not the
    // box corner. Points at x = 0 and x = 2 give centre 1 and radius 1.
    Bounds b{(lo + hi) * 0.5f, 0.0f};
    for (const Vector3& p : mesh.positions) b.radius = std::max(b.radius, Vector3::Distance(p, b.center));
    return b;
}

MeshData ExtractSubMesh(const MeshData& mesh, int subMesh) {
    const SubMesh range = mesh.GetSubMesh(subMesh);
    MeshData out;
    // Maps old vertex numbers to new ones, -1 meaning not copied yet. Vertices are copied on first
    // use, so indices 10,11,12,10,12,13 become 0,1,2,0,2,3 with four vertices.
    std::vector<int64_t> remap(mesh.positions.size(), -1);
    for (uint32_t k = range.indexStart; k < range.indexStart + range.indexCount && k < mesh.indices.size(); ++k) {
        const uint32_t i = mesh.indices[k];
        if (i >= mesh.positions.size()) continue;
        if (remap[i] < 0) {
            remap[i] = static_cast<int64_t>(out.positions.size());
            out.positions.push_back(mesh.positions[i]);
            out.normals.push_back(i < mesh.normals.size() ? mesh.normals[i] : Vector3::up());
            out.colors.push_back(i < mesh.colors.size() ? mesh.colors[i] : Color::white());
            out.uvs.push_back(i < mesh.uvs.size() ? mesh.uvs[i] : Vector2{});
            if (!mesh.bones.empty()) out.bones.push_back(i < mesh.bones.size() ? mesh.bones[i] : 0);
        }
        out.indices.push_back(static_cast<uint32_t>(remap[i]));
    }
    return out;
}

MeshData CombineSubMeshes(const std::vector<MeshData>& parts) {
    MeshData out;
    for (size_t k = 0; k < parts.size(); ++k) {
        // The first part uses the implicit range, so a single part leaves the sub-mesh list empty.
        if (k > 0) out.BeginSubMesh();
        out.Append(parts[k]);
    }
    return out;
}

// Stops at the first problem found; error is left untouched when the mesh passes.
bool ValidateMesh(const MeshData& mesh, std::string& error) {
    const size_t n = mesh.positions.size();
    if (mesh.normals.size() != n || mesh.colors.size() != n || mesh.uvs.size() != n) {
        error = "mesh: positions, normals, colours and uvs differ in count";
        return false;
    }
    if (!mesh.bones.empty() && mesh.bones.size() != n) {
        error = "mesh: bone indices do not match the vertex count";
        return false;
    }
    if (mesh.indices.size() % 3 != 0) {
        error = "mesh: index count is not a multiple of 3";
        return false;
    }
    for (const uint32_t i : mesh.indices)
        if (i >= n) {
            error = "mesh: index " + std::to_string(i) + " is out of range (" + std::to_string(n) + " vertices)";
            return false;
        }
    for (const SubMesh& s : mesh.subMeshes)
        if (s.indexStart + static_cast<uint64_t>(s.indexCount) > mesh.indices.size() || s.indexCount % 3 != 0) {
            error = "mesh: a sub-mesh lies outside the index list";
            return false;
        }
    return true;
}

}  // namespace sj
