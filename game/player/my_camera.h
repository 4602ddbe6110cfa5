#pragma once
// MyCamera: an orbit camera. It circles a target object (CamRotation), lets the player drag to
// turn and scroll to zoom, drifts slowly round when left alone, glides to circle whatever
// matching object the player taps (Rays), and fades obstacles that block its forward view
// (their material's "_Transparency").
#include <cstdint>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/physics/collision.h"
#include "platform/render/camera.h"

namespace sj {

// Which tick drives a part of the orbit camera.
enum class everyFrameOptions : std::int32_t { Update = 0, LateUpdate = 1, FixedUpdate = 2 };

// The orbit: settings the scene sets and the state of the glide.
class CamRotation {
public:
    bool Enable = true;
    bool GetInput = true;
    float Optimizer = 0.5f;  // per-axis tolerance at which a re-centring counts as done
    bool Arrange = true;     // re-centring: glide to the orbit position, ignoring drags
    bool idleRotation = true;
    bool useCurrentLoc = true;
    everyFrameOptions Frame = everyFrameOptions::FixedUpdate;
    Ref<Transform> targetObject;
    Vector3 targetOffset{0, -0.75f, 0};
    float averageDistance = 8;
    Vector2 DistanceMinMax{7, 12};
    Vector2 YLimit{-3, 25};
    Vector2 sensivety{200, 200};
    std::int32_t zoomSpeed = 40;
    float zoomDampening = 5;
    float idleWait = 1;  // counted in steps of 0.02 per call
    float idleSpeed = 200;
    Vector2 RoationMinMax{47, 10.4f};  // x the yaw, y the pitch, degrees

    void Start(Transform& trans);
    void Move(Transform& trans);
    void ToggleInput() { GetInput = !GetInput; }
    void ToggleEnable() { Enable = !Enable; }
    void SetInput(bool value) { GetInput = value; }
    void SetEnable(bool value) { Enable = value; }
    static float ClampAngle(float angle, float min, float max);

private:
    void rotatearound(Transform& trans);
    void Apply(Transform& trans, const Quaternion& from, float t);

    float currentDistance = 0, desiredDistance = 0;
    Quaternion currentRotation, desiredRotation, rotation;
    Vector3 position;
    float idleTimer = 0, idleSmooth = 0;
    bool targetLostReported_ = false;
};

// The tap pick: a tap on a matching object makes it the orbit target.
class Rays {
public:
    Ray ray;
    RaycastHit hit;
    std::string EventToSend;
    std::int32_t layer = 8;
    std::string Tag = "Player";
    Ref<Transform> hitted;
    float refreshrate = 1;  // seconds between obstacle checks
    everyFrameOptions Frame = everyFrameOptions::FixedUpdate;

    // What a ray of unlimited length from position along direction hits first; null for nothing.
    Ref<Transform> castray(const Vector3& position, const Vector3& direction);
    void Update(Transform& trans);

private:
    bool Matches(const GameObject& o) const;
};

class MyCamera : public Behaviour {
public:
    CamRotation Rotation;
    Rays RaysCaster;

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;

private:
    friend void Register(TypeBuilder<MyCamera>& t);
    void check();
    void Dispatch(everyFrameOptions tick);
    void FadeObstacle();

    Ref<Transform> hit;       // what the forward ray hit at the last check
    Ref<Transform> obstacle;  // the last hit object tagged "obstacle"
};

}  // namespace sj
