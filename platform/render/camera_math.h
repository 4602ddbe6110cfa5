#pragma once
// Camera matrices for the left-handed world: the camera looks along its +Z, and clip space
// keeps x right, y up and depth growing away from the camera, as GL's NDC does.
#include "platform/core/math.h"

namespace sj {

Matrix4x4 ViewMatrix(const Vector3& position, const Quaternion& rotation);  // world -> camera
Matrix4x4 PerspectiveMatrix(float fovYDegrees, float aspect, float nearClip, float farClip);
Matrix4x4 OrthographicMatrix(float left, float right, float bottom, float top, float nearClip, float farClip);

// Where a world point lands: x, y in [0, 1] from the bottom left of the view, z the distance
// along the view direction (negative behind the camera).
Vector3 WorldToViewport(const Matrix4x4& view, const Matrix4x4& projection, const Vector3& point);

// The six planes of a view volume, for culling bounding spheres.
struct Frustum {
    float planes[6][4] = {};  // a x + b y + c z + d >= 0 inside, (a, b, c) unit length
    static Frustum FromMatrix(const Matrix4x4& viewProjection);
    bool IntersectsSphere(const Vector3& centre, float radius) const;
};

float MaxScale(const Matrix4x4& m);  // the longest axis of a transform

}  // namespace sj
