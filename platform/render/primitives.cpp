/*
 * Generates low-poly meshes triangle by triangle. Box, TaperedBox and Loft turn each triangle away
 * from an interior point, while Lathe and HeightField rely on the order in which they walk their
 * corners. Sphere, Capsule, Tube, Cylinder and Cone build a profile for Lathe, and Plane is a
 * HeightField of height 0. ColorFaces, Jitter and RecomputeFlatNormals edit a finished mesh in
 * place and write one value to all three corners of a triangle, so they need triangles that share
 * no vertices.
 */
#include "platform/render/primitives.h"

#include <algorithm>
#include <cmath>

#include "platform/render/hash.h"

namespace sj {
namespace {

// Adds a triangle, flipped if needed so that its normal points away from `inside`.
void AddOutward(MeshData& m, Vector3 a, Vector3 b, Vector3 c, const Color& color, const Vector3& inside) {
    // Swapping two corners reverses the normal. The test needs `inside` to lie behind the face's
    // plane; a point on the plane gives 0 and leaves the order as it came.
    const Vector3 n = Vector3::Cross(b - a, c - a);
    if (Vector3::Dot(n, (a + b + c) / 3.0f - inside) < 0) std::swap(b, c);
    m.AddTriangle(a, b, c, color);
}

}  // namespace

MeshData Box(const Vector3& size, const Color& color) {
    MeshData m;
    const Vector3 h = size * 0.5f;
    const Vector3 p[8] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z},
                          {-h.x, -h.y, h.z},  {h.x, -h.y, h.z},  {h.x, h.y, h.z},  {-h.x, h.y, h.z}};
    // Each row walks round the rim of a face, so the split from its first to its third corner
    // gives two triangles that cover it. The direction of the walk is free, as AddOutward settles
    // the winding.
    const int faces[6][4] = {{0, 1, 2, 3}, {5, 4, 7, 6}, {4, 0, 3, 7}, {1, 5, 6, 2}, {3, 2, 6, 7}, {4, 5, 1, 0}};
    for (const auto& f : faces) {
        AddOutward(m, p[f[0]], p[f[1]], p[f[2]], color, Vector3::zero());
        AddOutward(m, p[f[0]], p[f[2]], p[f[3]], color, Vector3::zero());
    }
    return m;
}

MeshData TaperedBox(Vector2 bottom, Vector2 top, float height, const Color& color, Vector2 topShift) {
    MeshData m;
    const Vector2 b = bottom * 0.5f, t = top * 0.5f;
    const Vector3 p[8] = {{-b.x, 0, -b.y}, {b.x, 0, -b.y}, {b.x, 0, b.y}, {-b.x, 0, b.y},
                          {topShift.x - t.x, height, topShift.y - t.y}, {topShift.x + t.x, height, topShift.y - t.y},
                          {topShift.x + t.x, height, topShift.y + t.y}, {topShift.x - t.x, height, topShift.y + t.y}};
    // Follows the lean: with topShift.x = 2 the middle of the box lies at x = 1, where a point on
    // the Y axis could fall outside a narrow box and turn faces inward.
    const Vector3 centre{topShift.x * 0.5f, height * 0.5f, topShift.y * 0.5f};
    const int faces[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
    for (const auto& f : faces) {
        // Drops a face when both of these opposite edges have shrunk to points. With a top of {0,
        // 0} the top face goes, while the four sides stay because their bottom edges still have
        // length.
        if (Vector3::Distance(p[f[0]], p[f[1]]) < 1e-6f && Vector3::Distance(p[f[2]], p[f[3]]) < 1e-6f) continue;
        AddOutward(m, p[f[0]], p[f[1]], p[f[2]], color, centre);
        AddOutward(m, p[f[0]], p[f[2]], p[f[3]], color, centre);
    }
    return m;
}

// Points are matched by index, so neighbouring loops should start on the same side and run the
// same way round. The first and last loops are not capped: an end stays open unless it is a single
// point. Fewer than two sections give an empty mesh, and an empty section leaves a gap.
MeshData Loft(const std::vector<std::vector<Vector3>>& sections, const Color& color) {
    MeshData m;
    auto centreOf = [](const std::vector<Vector3>& s) {
        Vector3 c;
        for (const Vector3& p : s) c += p;
        return s.empty() ? c : c / static_cast<float>(s.size());
    };
    for (size_t k = 0; k + 1 < sections.size(); ++k) {
        const auto& s0 = sections[k];
        const auto& s1 = sections[k + 1];
        if (s0.empty() || s1.empty()) continue;
        // Taken afresh for each span, so that a curved body still has its test point between the
        // two loops being joined.
        const Vector3 inside = (centreOf(s0) + centreOf(s1)) * 0.5f;
        const size_t n = std::max(s0.size(), s1.size());
        for (size_t i = 0; i < n; ++i) {
            // The modulo closes each loop and repeats a single point. Joining 4 points to 1 gives
            // n = 4 with b equal to c each time, so the second triangle is skipped and four
            // triangles meet in the tip.
            const Vector3 a = s0[i % s0.size()], d = s0[(i + 1) % s0.size()];
            const Vector3 b = s1[i % s1.size()], c = s1[(i + 1) % s1.size()];
            if (Vector3::Distance(a, d) > 1e-6f) AddOutward(m, a, b, d, color, inside);
            if (Vector3::Distance(b, c) > 1e-6f) AddOutward(m, d, b, c, color, inside);
        }
    }
    return m;
}

// Reads the normal from the first corner, as a flat face has the same one at all three. Jitter
// leaves colours alone, so colouring that depends on normals belongs after it.
void ColorFaces(MeshData& mesh, const FaceColorFn& color) {
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const uint32_t i0 = mesh.indices[t], i1 = mesh.indices[t + 1], i2 = mesh.indices[t + 2];
        const Color c = color(mesh.normals[i0], (mesh.positions[i0] + mesh.positions[i1] + mesh.positions[i2]) / 3.0f);
        mesh.colors[i0] = mesh.colors[i1] = mesh.colors[i2] = c;
    }
}

MeshData Moved(const MeshData& mesh, const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    MeshData out;
    out.Append(mesh, Matrix4x4::TRS(position, rotation, scale));
    return out;
}

// The winding depends on the profile running from bottom to top; the reverse order would turn the
// surface inside out. Fewer than two points or three segments give an empty mesh.
MeshData Lathe(const std::vector<Vector2>& profile, int segments, const Color& color) {
    MeshData m;
    if (profile.size() < 2 || segments < 3) return m;
    auto at = [&](size_t k, int i) {
        // The modulo brings the last column back to angle 0, so the seam closes on exactly the
        // same positions, while u below still runs up to 1.
        const float a = 2.0f * Mathf::PI * static_cast<float>(i % segments) / static_cast<float>(segments);
        return Vector3{profile[k].x * std::cos(a), profile[k].y, profile[k].x * std::sin(a)};
    };
    const float vStep = 1.0f / static_cast<float>(profile.size() - 1);
    for (size_t k = 0; k + 1 < profile.size(); ++k) {
        // Radius 0 folds one edge of the quad into a point. At a high pole b and c coincide and a,
        // b, d remains; at a low pole a and d coincide and a, b, c remains. A span with both ends
        // on the axis has no surface.
        const bool lowPole = profile[k].x <= 1e-6f, highPole = profile[k + 1].x <= 1e-6f;
        if (lowPole && highPole) continue;
        for (int i = 0; i < segments; ++i) {
            const Vector3 a = at(k, i), b = at(k + 1, i), c = at(k + 1, i + 1), d = at(k, i + 1);
            const float u0 = static_cast<float>(i) / segments, u1 = static_cast<float>(i + 1) / segments;
            const float v0 = k * vStep, v1 = (k + 1) * vStep;
            // Profile walked bottom to top with the outside on its right: a, b, c, d wind outward.
            if (!highPole) m.AddTriangle(a, b, c, color, {u0, v0}, {u0, v1}, {u1, v1});
            if (!lowPole) m.AddTriangle(a, highPole ? b : c, d, color, {u0, v0}, {u1, v1}, {u1, v0});
        }
    }
    return m;
}

MeshData Sphere(float radius, int segments, int rings, const Color& color) {
    std::vector<Vector2> profile;
    rings = rings < 2 ? 2 : rings;
    for (int k = 0; k <= rings; ++k) {
        const float a = -Mathf::PI / 2 + Mathf::PI * static_cast<float>(k) / rings;
        // The poles are set to 0 outright because the float cosine there is not exactly 0. With 4
        // rings the angles are -90, -45, 0, 45 and 90 degrees.
        profile.push_back({k == 0 || k == rings ? 0.0f : radius * std::cos(a), radius * std::sin(a)});
    }
    return Lathe(profile, segments, color);
}

MeshData Capsule(float radius, float height, int segments, int rings, const Color& color) {
    std::vector<Vector2> profile;
    // `rings` covers both caps together: 6 gives 3 bands in each, and an odd count is rounded
    // down.
    const int half = rings < 2 ? 1 : rings / 2;
    // Half the length of the straight side, since `height` includes the caps: radius 0.5 and
    // height 2 leave 0.5, with the lower cap from -1 to -0.5. A height below twice the radius
    // gives a sphere of that radius.
    const float straight = std::fmax(0.0f, height * 0.5f - radius);
    for (int k = 0; k <= half; ++k) {
        const float a = -Mathf::PI / 2 + (Mathf::PI / 2) * static_cast<float>(k) / half;
        profile.push_back({k == 0 ? 0.0f : radius * std::cos(a), -straight + radius * std::sin(a)});
    }
    // Starts at the full radius again; the span between this point and the last one of the lower
    // cap is the straight side.
    for (int k = 0; k <= half; ++k) {
        const float a = (Mathf::PI / 2) * static_cast<float>(k) / half;
        profile.push_back({k == half ? 0.0f : radius * std::cos(a), straight + radius * std::sin(a)});
    }
    return Lathe(profile, segments, color);
}

// The two points on the axis make the end discs. With r1 = 0 the upper disc has both ends on the
// axis, Lathe skips it, and a cone is left.
MeshData Tube(float r0, float r1, float height, int segments, const Color& color) {
    return Lathe({{0, 0}, {r0, 0}, {r1, height}, {0, height}}, segments, color);
}

MeshData Cylinder(float radius, float height, int segments, const Color& color) {
    return Lathe({{0, -height / 2}, {radius, -height / 2}, {radius, height / 2}, {0, height / 2}}, segments, color);
}

MeshData Cone(float radius, float height, int segments, const Color& color) {
    return Lathe({{0, -height / 2}, {radius, -height / 2}, {0, height / 2}}, segments, color);
}

MeshData Plane(float width, float depth, int cellsX, int cellsZ, const Color& color) {
    return HeightField(width, depth, cellsX, cellsZ, [](float, float) { return 0.0f; },
                       [color](const Vector3&, const Vector3&) { return color; });
}

// `height` is asked again for a corner by each cell that touches it, so it must return the same
// value for the same x and z or cracks open between cells. Cell counts below 1 are raised to 1.
MeshData HeightField(float sizeX, float sizeZ, int cellsX, int cellsZ, const HeightFn& height, const GroundColorFn& color) {
    MeshData m;
    cellsX = cellsX < 1 ? 1 : cellsX;
    cellsZ = cellsZ < 1 ? 1 : cellsZ;
    auto p = [&](int i, int j) {
        const float x = -sizeX / 2 + sizeX * static_cast<float>(i) / cellsX;
        const float z = -sizeZ / 2 + sizeZ * static_cast<float>(j) / cellsZ;
        return Vector3{x, height(x, z), z};
    };
    auto tri = [&](const Vector3& a, const Vector3& b, const Vector3& c) {
        const Vector3 n = Vector3::Cross(b - a, c - a).normalized();
        const Color col = color((a + b + c) / 3.0f, n);
        m.AddTriangle(a, b, c, col, {a.x / sizeX + 0.5f, a.z / sizeZ + 0.5f}, {b.x / sizeX + 0.5f, b.z / sizeZ + 0.5f},
                      {c.x / sizeX + 0.5f, c.z / sizeZ + 0.5f});
    };
    for (int j = 0; j < cellsZ; ++j)
        for (int i = 0; i < cellsX; ++i) {
            // Walks the cell from a towards +Z, then +X, so that both ways of splitting it below
            // give normals facing up.
            const Vector3 a = p(i, j), b = p(i, j + 1), c = p(i + 1, j + 1), d = p(i + 1, j);
            // Alternate the diagonal so the facets do not all lean the same way.
            if ((i + j) % 2 == 0) {
                tri(a, b, c);
                tri(a, c, d);
            } else {
                tri(a, b, d);
                tri(b, c, d);
            }
        }
    return m;
}

void RecomputeFlatNormals(MeshData& mesh) {
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const uint32_t i0 = mesh.indices[t], i1 = mesh.indices[t + 1], i2 = mesh.indices[t + 2];
        const Vector3 n =
            Vector3::Cross(mesh.positions[i1] - mesh.positions[i0], mesh.positions[i2] - mesh.positions[i0]).normalized();
        mesh.normals[i0] = mesh.normals[i1] = mesh.normals[i2] = n;
    }
}

void Jitter(MeshData& mesh, float amount, uint32_t seed) {
    for (Vector3& p : mesh.positions) {
        // Rounding to thousandths lets corners that differ by a rounding error move together: 0.5
        // and 0.50001 both become 500.
        const auto q = [](float v) { return static_cast<uint32_t>(static_cast<int32_t>(std::lround(v * 1000.0f))); };
        uint32_t h = Hash(seed ^ Hash(q(p.x) ^ Hash(q(p.y) ^ Hash(q(p.z)))));
        Vector3 d;
        for (int axis = 0; axis < 3; ++axis) {
            h = Hash(h + 0x9e3779b9U);
            // The low 16 bits are mapped to -1 to 1, so each axis moves by at most `amount`.
            const float r = static_cast<float>(h & 0xffff) / 65535.0f * 2.0f - 1.0f;
            (axis == 0 ? d.x : axis == 1 ? d.y : d.z) = r * amount;
        }
        p += d;
    }
    RecomputeFlatNormals(mesh);
}

}  // namespace sj
