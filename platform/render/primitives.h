#pragma once
// Low-poly primitives, flat-shaded, each in one colour. All stand on the Y axis: Box, Sphere,
// Capsule, Cylinder and Cone are centred on the origin; Lathe and Tube start at y = 0.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/render/mesh_data.h"

namespace sj {

MeshData Box(const Vector3& size, const Color& color);
MeshData Sphere(float radius, int segments, int rings, const Color& color);
MeshData Capsule(float radius, float height, int segments, int rings, const Color& color);
MeshData Cylinder(float radius, float height, int segments, const Color& color);
MeshData Cone(float radius, float height, int segments, const Color& color);
MeshData Plane(float width, float depth, int cellsX, int cellsZ, const Color& color);  // faces +Y

// A box whose bottom (x by z, at y = 0) and top (at y = height) differ in size; the top may be
// shifted (x, z) to lean it.
MeshData TaperedBox(Vector2 bottom, Vector2 top, float height, const Color& color, Vector2 topShift = {0, 0});
// Skin over a row of cross-sections (each a loop of points); each face turned away from the
// centre of its loops. A cross-section of one point ends the skin in a tip.
MeshData Loft(const std::vector<std::vector<Vector3>>& sections, const Color& color);

// Recolours each triangle from its normal and centre: two-tone bellies, lit tops of rocks.
using FaceColorFn = std::function<Color(const Vector3& normal, const Vector3& centre)>;
void ColorFaces(MeshData& mesh, const FaceColorFn& color);
// A copy of a mesh moved by position, rotation and scale.
MeshData Moved(const MeshData& mesh, const Vector3& position, const Quaternion& rotation = Quaternion::identity(),
               const Vector3& scale = Vector3::one());

// Surface of revolution of a profile (x = radius, y = height) listed bottom to top; a point of
// radius 0 closes the surface there.
MeshData Lathe(const std::vector<Vector2>& profile, int segments, const Color& color);
// Open-ended cone frustum from radius r0 at y = 0 to r1 at y = height, both ends closed.
MeshData Tube(float r0, float r1, float height, int segments, const Color& color);

// A flat-shaded height field over [-sizeX/2, sizeX/2] x [-sizeZ/2, sizeZ/2].
using HeightFn = std::function<float(float x, float z)>;
using GroundColorFn = std::function<Color(const Vector3& faceCentre, const Vector3& normal)>;
MeshData HeightField(float sizeX, float sizeZ, int cellsX, int cellsZ, const HeightFn& height, const GroundColorFn& color);

// Moves every vertex by a repeatable offset of its position (shared corners move together)
// and recomputes the face normals: turns a smooth primitive into a faceted rock or bush.
void Jitter(MeshData& mesh, float amount, uint32_t seed);
void RecomputeFlatNormals(MeshData& mesh);

}  // namespace sj
