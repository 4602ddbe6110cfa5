#pragma once
// Rigidbody: puts its object under the physics step. Dynamic bodies are moved by forces and
// contacts and write their pose back to the transform after each step; kinematic ones follow
// their transform and MovePosition. Setting the transform directly teleports the body.
#include "platform/core/behaviour.h"
#include "platform/physics/physics_world.h"

namespace sj {

class Rigidbody : public Behaviour {
public:
    float mass = 1;
    bool isKinematic = false;
    bool useGravity = true;
    int constraints = FreezeNone;  // RigidbodyConstraints bits

    // The body's pose as of the start of the coming step.
    Vector3 position() const;
    Quaternion rotation() const;
    void SetPosition(const Vector3& p);  // a teleport, like setting the transform
    void SetRotation(const Quaternion& q);
    // Moves there in the next step; of several requests in one step the last wins.
    void MovePosition(const Vector3& p);
    void MoveRotation(const Quaternion& q);

    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    Vector3 angularVelocity() const;  // degrees per second
    void SetAngularVelocity(const Vector3& v);
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    // Pushes away from `centre`, falling off linearly to nothing at `radius` (0: no falloff);
    // upwardsModifier lowers the centre for the direction, to lift the body.
    void AddExplosionForce(float force, const Vector3& centre, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);
    bool IsSleeping() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsSystem;
    friend class Collider;
    BodyId id_;
    BodyType pushedType_ = BodyType::Dynamic;
    float pushedMass_ = 1;
    bool pushedGravity_ = true;
    int pushedConstraints_ = 0;
    Pose written_;  // the pose last put into the transform, or read from it
    std::uint64_t syncedStamp_ = 0;  // the transform's change stamp when written_ was taken
    std::uint64_t syncedAt_ = 0;     // the sync that last looked at it
};

}  // namespace sj
