/*
 * Builds the view and projection matrices, projects points with them and tests spheres against the
 * view volume. Matrices are indexed m[column][row], so translation sits in m[3], and both the
 * projections and the plane extraction depend on that order. A frustum comes from the combined
 * matrix, projection times view, and then tests spheres in world space.
 */
#include "platform/render/camera_math.h"

#include <algorithm>

namespace sj {

Matrix4x4 ViewMatrix(const Vector3& position, const Quaternion& rotation) {
    return Matrix4x4::TRS(position, rotation.normalized(), Vector3::one()).inverse();
}

Matrix4x4 PerspectiveMatrix(float fovYDegrees, float aspect, float nearClip, float farClip) {
    const float f = 1.0f / std::tan(Mathf::Clamp(fovYDegrees, 1.0f, 179.0f) * Mathf::Deg2Rad * 0.5f);
    // These limits keep fa above n and n above zero, so the divisions below stay finite even when
    // both clip distances are given as 0.
    const float n = std::max(nearClip, 1e-4f);
    const float fa = std::max(farClip, n * 1.001f);
    Matrix4x4 p;
    p.m[0][0] = f / (aspect > 0 ? aspect : 1.0f);
    p.m[1][1] = f;
    // Together with the two terms below, clip w equals the view depth z, and after the division n
    // lands on -1 and fa on 1.
    p.m[2][2] = (fa + n) / (fa - n);
    p.m[2][3] = 1.0f;
    p.m[3][2] = -2.0f * fa * n / (fa - n);
    p.m[3][3] = 0.0f;
    return p;
}

Matrix4x4 OrthographicMatrix(float l, float r, float b, float t, float n, float f) {
    Matrix4x4 p;
    p.m[0][0] = 2.0f / (r - l);
    p.m[1][1] = 2.0f / (t - b);
    p.m[2][2] = 2.0f / (f - n);
    p.m[3][0] = -(r + l) / (r - l);
    p.m[3][1] = -(t + b) / (t - b);
    p.m[3][2] = -(f + n) / (f - n);
    return p;
}

Vector3 WorldToViewport(const Matrix4x4& view, const Matrix4x4& projection, const Vector3& point) {
    const Vector3 v = view.MultiplyPoint(point);
    const Matrix4x4& p = projection;
    const float cx = p.m[0][0] * v.x + p.m[1][0] * v.y + p.m[2][0] * v.z + p.m[3][0];
    const float cy = p.m[0][1] * v.x + p.m[1][1] * v.y + p.m[2][1] * v.z + p.m[3][1];
    const float cw = p.m[0][3] * v.x + p.m[1][3] * v.y + p.m[2][3] * v.z + p.m[3][3];
    // A point in the camera's own plane has w = 0, and the floor avoids dividing by it. Behind the
    // camera w is negative and x and y come out mirrored, so callers need to check z first.
    const float w = std::fabs(cw) < 1e-6f ? 1e-6f : cw;
    return {cx / w * 0.5f + 0.5f, cy / w * 0.5f + 0.5f, v.z};
}

Frustum Frustum::FromMatrix(const Matrix4x4& vp) {
    Frustum fr;
    auto row = [&](int r, int c) { return vp.m[c][r]; };
    for (int i = 0; i < 6; ++i) {
        const int axis = i / 2;
        const float sign = i % 2 == 0 ? 1.0f : -1.0f;
        float pl[4];
        // Inside means -w <= x <= w, and likewise for y and z, so each plane is the w row plus or
        // minus one axis row. The order is left, right, bottom, top, near, far.
        for (int c = 0; c < 4; ++c) pl[c] = row(3, c) + sign * row(axis, c);
        const float len = std::sqrt(pl[0] * pl[0] + pl[1] * pl[1] + pl[2] * pl[2]);
        for (int c = 0; c < 4; ++c) fr.planes[i][c] = len > 0 ? pl[c] / len : pl[c];
    }
    return fr;
}

// Conservative: a sphere is rejected only when it lies wholly behind one plane, so one just
// outside a corner may still pass. The distances rely on unit-length normals.
bool Frustum::IntersectsSphere(const Vector3& c, float radius) const {
    for (const auto& p : planes)
        if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -radius) return false;
    return true;
}

float MaxScale(const Matrix4x4& m) {
    const float sx = Vector3{m.m[0][0], m.m[0][1], m.m[0][2]}.magnitude();
    const float sy = Vector3{m.m[1][0], m.m[1][1], m.m[1][2]}.magnitude();
    const float sz = Vector3{m.m[2][0], m.m[2][1], m.m[2][2]}.magnitude();
    return std::max(sx, std::max(sy, sz));
}

}  // namespace sj
