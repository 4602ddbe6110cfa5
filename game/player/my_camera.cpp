/*
 * Runs an orbit camera whose two parts can be driven from different ticks. Dispatch passes the
 * tick to CamRotation, which turns drags, scrolling and idle time into a wanted rotation and
 * distance and eases towards them, and to Rays, which on a matching tap swaps the orbit target and
 * raises Arrange so that the following moves glide there. Apart from that, check stores what lies
 * ahead at intervals, and FadeObstacle works from that stored result in LateUpdate. Start comes
 * first, since it finds a target and seeds the distances and rotations.
 */
#include "game/player/my_camera.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/renderer.h"

namespace sj {

static const bool registered = [] {
    RegisterEnum<everyFrameOptions>("everyFrameOptions", {{"Update", 0}, {"LateUpdate", 1}, {"FixedUpdate", 2}});
    RegisterRecord<CamRotation>("CamRotation", [](auto& r) {
        r.Field("Enable", &CamRotation::Enable);
        r.Field("GetInput", &CamRotation::GetInput);
        r.Field("Optimizer", &CamRotation::Optimizer);
        r.Field("Arrange", &CamRotation::Arrange);
        r.Field("idleRotation", &CamRotation::idleRotation);
        r.Field("useCurrentLoc", &CamRotation::useCurrentLoc);
        r.Field("Frame", &CamRotation::Frame);
        r.Field("targetObject", &CamRotation::targetObject);
        r.Field("targetOffset", &CamRotation::targetOffset);
        r.Field("averageDistance", &CamRotation::averageDistance);
        r.Field("DistanceMinMax", &CamRotation::DistanceMinMax);
        r.Field("YLimit", &CamRotation::YLimit);
        r.Field("sensivety", &CamRotation::sensivety);
        r.Field("zoomSpeed", &CamRotation::zoomSpeed);
        r.Field("zoomDampening", &CamRotation::zoomDampening);
        r.Field("idleWait", &CamRotation::idleWait);
        r.Field("idleSpeed", &CamRotation::idleSpeed);
        r.Field("RoationMinMax", &CamRotation::RoationMinMax);
    });
    RegisterRecord<Rays>("Rays", [](auto& r) {
        r.Field("EventToSend", &Rays::EventToSend);
        r.Field("layer", &Rays::layer);
        r.Field("Tag", &Rays::Tag);
        r.Field("hitted", &Rays::hitted);
        r.Field("refreshrate", &Rays::refreshrate);
        r.Field("Frame", &Rays::Frame);
    });
    return RegisterComponent<MyCamera>("MyCamera");
}();

// Being a friend of MyCamera lets this name the private check, which Start schedules by the same
// string.
void Register(TypeBuilder<MyCamera>& t) {
    t.Field("Rotation", &MyCamera::Rotation);
    t.Field("RaysCaster", &MyCamera::RaysCaster);
    t.Op("check", &MyCamera::check);
}

namespace {

constexpr float kStep = 0.02f;  // the orbit's fixed step per call, whatever the tick

// Normalised linear interpolation the short way round, t clamped to [0, 1].
Quaternion Lerp(const Quaternion& a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    // A quaternion and its negation are the same rotation. A negative dot product means the blend
    // would take the long way, so b is negated first.
    if (Quaternion::Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Quaternion(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t)
        .normalized();
}

bool PrimaryHeld() { return Input::GetMouseButton(0) || Input::touchCount() > 0; }

}  // namespace

// ---- MyCamera ---------------------------------------------------------------------------------

void MyCamera::Start() {
    InvokeRepeating("check", 1, RaysCaster.refreshrate);
    Rotation.Start(transform());
}

// hit is replaced on each check and may become null, while obstacle is kept, so that FadeObstacle
// still knows what to fade back in once the ray has left it.
void MyCamera::check() {
    hit = RaysCaster.castray(transform().position(), transform().forward());
    if (hit && hit->CompareTag("obstacle")) obstacle = hit;
}

void MyCamera::Update() { Dispatch(everyFrameOptions::Update); }

void MyCamera::LateUpdate() {
    FadeObstacle();
    Dispatch(everyFrameOptions::LateUpdate);
}

void MyCamera::FixedUpdate() { Dispatch(everyFrameOptions::FixedUpdate); }

void MyCamera::Dispatch(everyFrameOptions tick) {
    if (Rotation.Frame == tick) Rotation.Move(transform());
    if (RaysCaster.Frame == tick) RaysCaster.Update(transform());
}

// An obstacle in the way fades out; once the view is clear of it, it fades back in.
void MyCamera::FadeObstacle() {
    if (!obstacle) return;
    Renderer* renderer = obstacle->GetComponent<Renderer>();
    Material* material = renderer ? renderer->material() : nullptr;
    if (!material) return;
    const float towards = hit == obstacle ? 0.0f : 1.0f;
    const float now = material->GetFloat("_Transparency");
    // Covers a share of the remaining gap each frame: at 0.02 s that is 4 percent, so a fade-out
    // from 1 goes to 0.96, then about 0.92.
    material->SetFloat("_Transparency", Mathf::Lerp(now, towards, 2 * Time::deltaTime()));
}

// ---- CamRotation ------------------------------------------------------------------------------

float CamRotation::ClampAngle(float angle, float min, float max) {
    // Undoes a single full turn before limiting: -370 becomes -10, which limits of -3 and 25 then
    // raise to -3.
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return Mathf::Clamp(angle, min, max);
}

void CamRotation::Start(Transform& trans) {
    // A target set by the scene wins, then an object tagged "Player". Failing both, a point
    // averageDistance straight ahead is created, so the camera circles what it already faces.
    if (!targetObject) {
        if (GameObject* player = GameObject::FindWithTag("Player")) {
            targetObject = &player->transform();
        } else {
            GameObject& made = GameObject::Create("Cam Target");
            made.transform().SetPosition(trans.position() + trans.forward() * averageDistance);
            targetObject = &made.transform();
        }
    }
    currentDistance = desiredDistance = averageDistance;
    position = trans.position();
    rotation = currentRotation = desiredRotation = trans.rotation();
    // Replaces the configured yaw and pitch with angles measured between the world's axes and the
    // camera's own.
    if (useCurrentLoc) {
        RoationMinMax.x = Vector3::Angle(Vector3::right(), trans.right());
        RoationMinMax.y = Vector3::Angle(Vector3::up(), trans.up());
    }
    position = targetObject->position() - (rotation * Vector3::forward() * currentDistance + targetOffset);
}

void CamRotation::Move(Transform& trans) {
    if (Enable) rotatearound(trans);
    else Arrange = true;  // turning orbiting back on re-centres first
}

// One of the four branches below runs per call, in order of priority: re-centring, the zoom chord,
// a drag, then idling. Scroll zoom, distance easing and placement follow in each case. Yaw and
// pitch are references into RoationMinMax, so changes carry over to the next call.
void CamRotation::rotatearound(Transform& trans) {
    if (!targetObject) {
        // The circled object was removed: hold still rather than fail on every tick.
        if (!targetLostReported_) Log::Warning("MyCamera: the orbit target is gone; the camera holds still");
        targetLostReported_ = true;
        return;
    }
    float& yaw = RoationMinMax.x;
    float& pitch = RoationMinMax.y;

    if (Arrange) {
        desiredRotation = Quaternion::Euler(pitch, yaw, 0);
        currentRotation = trans.rotation();
        Apply(trans, currentRotation, Time::smoothDeltaTime());
    } else if (GetInput && Input::GetMouseButton(2) && Input::GetKey("left alt") && Input::GetKey("left ctrl")) {
        // Scaling by the distance makes zoom proportional: at distance 8 with zoomSpeed 40, a
        // "Mouse Y" of 1 takes off 0.8, giving 7.2.
        desiredDistance += Input::GetAxis("Mouse Y") * -kStep * static_cast<float>(zoomSpeed) * 0.125f *
                           std::fabs(desiredDistance);
    } else if (GetInput && PrimaryHeld()) {
        // With a sensitivity of 200, an axis value of 1 turns the yaw by 4 degrees. Yaw is
        // unbounded, while pitch is held within YLimit.
        yaw += Input::GetAxis("Mouse X") * sensivety.x * kStep;
        pitch -= Input::GetAxis("Mouse Y") * sensivety.y * kStep;
        pitch = ClampAngle(pitch, YLimit.x, YLimit.y);
        desiredRotation = Quaternion::Euler(pitch, yaw, 0);
        currentRotation = trans.rotation();
        Apply(trans, currentRotation, zoomDampening * kStep);
        idleTimer = idleSmooth = 0;
    } else {
        idleTimer += kStep;
        // The timer counts calls, not real time: an idleWait of 1 is about 50 calls without a
        // drag.
        if (idleTimer > idleWait) {
            // Starts at 0.0001 and grows by about half a percent a call, so the drift sets in
            // gently. At full strength an idleSpeed of 200 adds 0.2 degrees per call.
            idleSmooth = Mathf::Clamp01(idleSmooth + (idleSmooth + kStep) * 0.005f);
            if (idleRotation) yaw += idleSpeed * 0.001f * idleSmooth;
        }
        pitch = ClampAngle(pitch, YLimit.x, YLimit.y);
        desiredRotation = Quaternion::Euler(pitch, yaw, 0);
        Apply(trans, trans.rotation(), Time::smoothDeltaTime());
    }

    if (GetInput)
        desiredDistance += Input::GetAxis("Mouse ScrollWheel") * -kStep * static_cast<float>(zoomSpeed) *
                           std::fabs(desiredDistance);
    desiredDistance = Mathf::Clamp(desiredDistance, DistanceMinMax.x, DistanceMinMax.y);
    // With zoomDampening 5 the factor is 0.1, so going from 8 towards 10 the first call reaches
    // 8.2.
    currentDistance = Mathf::Lerp(currentDistance, desiredDistance, zoomDampening * kStep);

    // Steps back from the target along the rotation just applied, so it must come after the
    // branches above. Subtracting the offset means the default y of -0.75 raises the camera by
    // 0.75.
    position = targetObject->position() - (rotation * Vector3::forward() * currentDistance + targetOffset);

    if (!Arrange) {
        trans.SetPosition(position);
        return;
    }
    const Vector3 at = Vector3::Lerp(trans.position(), position, 4 * Time::smoothDeltaTime());
    trans.SetPosition(at);
    // Once each axis is within Optimizer the glide ends, and the next call places the camera
    // exactly on the orbit.
    if (std::fabs(at.x - position.x) < Optimizer && std::fabs(at.y - position.y) < Optimizer &&
        std::fabs(at.z - position.z) < Optimizer)
        Arrange = false;
}

void CamRotation::Apply(Transform& trans, const Quaternion& from, float t) {
    rotation = Lerp(from, desiredRotation, t);
    trans.SetRotation(rotation);
}

// ---- Rays -------------------------------------------------------------------------------------

Ref<Transform> Rays::castray(const Vector3& from, const Vector3& direction) {
    // A miss returns null but leaves hitted at its earlier value.
    if (!Physics::Raycast(from, direction, hit)) return nullptr;
    hitted = hit.transform;
    return hitted;
}

void Rays::Update(Transform& trans) {
    // A finger held down passes on each tick, so the ray is cast again until it lifts; a mouse
    // click passes only when pressed.
    if (Input::touchCount() < 1 && !Input::GetButtonDown("Fire1")) return;
    Camera* cam = Camera::main();
    if (!cam) return;
    const Vector2 at = Input::touchCount() > 0 ? Input::GetTouch(0).position
                                               : Vector2{Input::mousePosition().x, Input::mousePosition().y};
    ray = cam->ScreenPointToRay({at.x, at.y, 0});
    const bool struck = Physics::Raycast(ray.origin, ray.direction, hit, 100);
    hitted = struck ? hit.transform : nullptr;
    if (!hitted || !Matches(hitted->gameObject())) return;
    MyCamera* orbit = trans.gameObject().GetComponent<MyCamera>();
    // Skipping the current target keeps a held finger from restarting the glide over and over.
    if (!orbit || orbit->Rotation.targetObject == hitted) return;
    orbit->Rotation.targetObject = hitted;
    orbit->Rotation.Arrange = true;
}

// Layer 0 means match by tag alone, and an empty Tag with a nonzero layer means match by layer
// alone. With both set, as in the defaults of 8 and "Player", an object needs both.
bool Rays::Matches(const GameObject& o) const {
    const bool tagged = o.CompareTag(Tag);
    const bool layered = o.layer() == layer;
    return (layer == 0 && !Tag.empty() && tagged) || (Tag.empty() && layer != 0 && layered) || (tagged && layered);
}

}  // namespace sj
