/*
 * Chooses the camera that draws and converts points between world, viewport and screen.
 * Projection, picking rays and the View() snapshot all take their angle from
 * VerticalFieldOfView(), so they agree when fitAspect widens the view; using fieldOfView directly
 * in one of them would break that. The conversions read the transform and screen size on each
 * call.
 */
#include "platform/render/camera.h"

#include <cmath>

#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/render/camera_math.h"

namespace sj {

static const bool registered = RegisterComponent<Camera>("Camera", [](auto& t) {
    RegisterEnum<Camera::ClearFlags>("CameraClearFlags", {{"Skybox", 0}, {"SolidColor", 1}});
    t.Field("fieldOfView", &Camera::fieldOfView);
    t.Field("fitAspect", &Camera::fitAspect);
    t.Field("nearClipPlane", &Camera::nearClipPlane);
    t.Field("farClipPlane", &Camera::farClipPlane);
    t.Field("clearFlags", &Camera::clearFlags);
    t.Field("backgroundColor", &Camera::backgroundColor);
    t.Field("depth", &Camera::depth);
});

Camera* Camera::main() {
    for (Camera* c : FindObjectsOfType<Camera>())
        if (c->enabled() && c->CompareTag("MainCamera")) return c;
    return nullptr;
}

Camera* Camera::Drawing() {
    if (Camera* m = main()) return m;
    Camera* best = nullptr;
    // The strict comparison keeps the first camera found when depths tie.
    for (Camera* c : FindObjectsOfType<Camera>())
        if (c->enabled() && (!best || c->depth > best->depth)) best = c;
    return best;
}

float Camera::aspect() const {
    const int w = Screen::width(), h = Screen::height();
    return h > 0 ? static_cast<float>(w) / h : 1.0f;
}

float Camera::VerticalFieldOfView() const {
    const float fov = Mathf::Clamp(fieldOfView, 1.0f, 179.0f);
    const float a = aspect();
    // Written as a negation so that a NaN fitAspect also falls back to the plain angle.
    if (!(fitAspect > 0) || !std::isfinite(fitAspect) || a >= fitAspect) return fov;
    // Half the width seen at fitAspect, at distance 1. With 60 degrees, fitAspect 2 and a square
    // screen: 0.577 * 2 = 1.155, whose arctangent is 49.1, giving 98.2 degrees.
    const float halfWidth = std::tan(fov * Mathf::Deg2Rad * 0.5f) * fitAspect;
    // A zero-width screen makes the quotient infinite and the angle 180, which the clamp brings
    // down to 179.
    return Mathf::Clamp(2 * std::atan(halfWidth / a) * Mathf::Rad2Deg, 1.0f, 179.0f);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Transform& t = transform();
    return WorldToViewport(ViewMatrix(t.position(), t.rotation()),
                           PerspectiveMatrix(VerticalFieldOfView(), aspect(), nearClipPlane, farClipPlane), world);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 v = WorldToViewportPoint(world);
    return {v.x * Screen::width(), v.y * Screen::height(), v.z};
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    const int w = Screen::width(), h = Screen::height();
    // Maps pixels to [-1, 1]: x = 600 on an 800-pixel width gives 0.5. A screen without size aims
    // through the centre.
    const float nx = w > 0 ? screen.x / w * 2.0f - 1.0f : 0.0f;
    const float ny = h > 0 ? screen.y / h * 2.0f - 1.0f : 0.0f;
    const float tanHalf = std::tan(VerticalFieldOfView() * Mathf::Deg2Rad * 0.5f);
    const Vector3 local{nx * tanHalf * aspect(), ny * tanHalf, 1.0f};
    const Transform& t = transform();
    return {t.position(), (t.rotation() * local).normalized()};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const Ray r = ScreenPointToRay(screen);
    // z is a distance along the view axis, not along the ray.
    const float along = Vector3::Dot(r.direction, transform().forward());
    // A ray 60 degrees off the axis has along = 0.5, so depth 10 lies 20 units down it.
    return r.GetPoint(along > 1e-6f ? screen.z / along : screen.z);
}

CameraView Camera::View() const {
    CameraView v;
    v.position = transform().position();
    v.rotation = transform().rotation();
    v.fieldOfView = VerticalFieldOfView();
    v.nearClip = nearClipPlane;
    v.farClip = farClipPlane;
    v.clear = clearFlags == ClearFlags::Skybox ? ClearMode::Sky : ClearMode::SolidColor;
    v.background = backgroundColor;
    return v;
}

}  // namespace sj
