#pragma once
// Camera: what the player sees. The main camera is the first enabled one on an active object
// tagged "MainCamera". Effects on the camera's object (depth of field, fades) set its
// depthOfField and overlay.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/render/render_frame.h"

namespace sj {

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Behaviour {
public:
    enum class ClearFlags { Skybox, SolidColor };

    float fieldOfView = 60;  // vertical, degrees
    // 0: fieldOfView is always the vertical one. Otherwise, on a screen narrower than this aspect
    // (a tablet, a portrait phone) the view keeps the width it has at this aspect and grows in
    // height instead, so the sides of the world stay in sight.
    float fitAspect = 0;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    ClearFlags clearFlags = ClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f};
    float depth = 0;  // with no main camera, the deepest enabled camera draws

    DepthOfField depthOfField;
    ScreenOverlay overlay;

    static Camera* main();
    // The camera that draws the frame: the main camera, else the enabled camera of greatest depth.
    static Camera* Drawing();

    // Screen points are in pixels from the bottom left of Screen::width() x Screen::height(),
    // with z the distance in front of the camera.
    float aspect() const;
    float VerticalFieldOfView() const;  // degrees, after fitAspect
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Ray ScreenPointToRay(const Vector3& screen) const;
    CameraView View() const;
};

}  // namespace sj
