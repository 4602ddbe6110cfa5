#pragma once
// A mesh on the CPU: flat-shaded triangles with a colour per vertex, so a model is coloured
// without textures. Front faces wind clockwise seen from outside; a face's normal is
// Cross(b - a, c - a). Vertices of a rig carry the index of the part (bone) that moves them.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace sj {

// A range of indices drawn with one material of the renderer's list.
struct SubMesh {
    uint32_t indexStart = 0;
    uint32_t indexCount = 0;
};

struct MeshData {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Color> colors;
    std::vector<Vector2> uvs;
    std::vector<uint8_t> bones;     // empty, or one part index per vertex
    std::vector<uint32_t> indices;
    std::vector<SubMesh> subMeshes;  // empty means one sub-mesh over all indices

    int VertexCount() const { return static_cast<int>(positions.size()); }
    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
    int SubMeshCount() const { return subMeshes.empty() ? 1 : static_cast<int>(subMeshes.size()); }
    SubMesh GetSubMesh(int index) const;

    // One flat triangle / quad (a, b, c, d in clockwise order seen from the front).
    void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, const Color& color,
                     Vector2 uva = {0, 0}, Vector2 uvb = {0, 1}, Vector2 uvc = {1, 1});
    void AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Color& color);

    // Appends another mesh moved by a matrix (its sub-meshes merge into the current last one).
    void Append(const MeshData& other, const Matrix4x4& transform = {});
    // Starts a new sub-mesh: triangles added from now on take the next material.
    void BeginSubMesh();
    void SetColor(const Color& color);
    void SetBone(uint8_t bone);  // every vertex moves with this part
};

struct Bounds {
    Vector3 center;
    float radius = 0;
};

Bounds ComputeBounds(const MeshData& mesh);
// The triangles of one sub-mesh as a mesh of their own.
MeshData ExtractSubMesh(const MeshData& mesh, int subMesh);
// Joins meshes, each becoming one sub-mesh of the result (one material each).
MeshData CombineSubMeshes(const std::vector<MeshData>& parts);  // a sphere around every vertex

// Checks that the arrays agree and every index is in range; false with a message otherwise.
bool ValidateMesh(const MeshData& mesh, std::string& error);

}  // namespace sj
