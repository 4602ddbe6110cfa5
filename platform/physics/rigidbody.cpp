/*
 * Forwards the component's calls to the physics world of the engine that owns its game object.
 * While id_ is valid, calls reach the body it names. While it is not, pose reads fall back to the
 * transform, velocities read as zero, and pushes and moves do nothing. Teleports go through the
 * transform first and are then synced into the world.
 */
#include "platform/physics/rigidbody.h"

#include "platform/core/game_object.h"
#include "platform/physics/physics_system.h"

namespace sj {

static const bool registered = RegisterComponent<Rigidbody>("Rigidbody", [](auto& t) {
    t.Field("mass", &Rigidbody::mass);
    t.Field("isKinematic", &Rigidbody::isKinematic);
    t.Field("useGravity", &Rigidbody::useGravity);
    t.Field("constraints", &Rigidbody::constraints);
});

namespace {
PhysicsWorld& World(const Rigidbody& rb) { return PhysicsSystem::Of(rb.gameObject().engine()).world(); }
}  // namespace

void Rigidbody::OnEnable() { PhysicsSystem::Of(gameObject().engine()).Enable(*this); }
void Rigidbody::OnDisable() { PhysicsSystem::Of(gameObject().engine()).Disable(*this); }

Vector3 Rigidbody::position() const { return id_.valid() ? World(*this).BodyPose(id_).position : transform().position(); }
Quaternion Rigidbody::rotation() const { return id_.valid() ? World(*this).BodyPose(id_).rotation : transform().rotation(); }

void Rigidbody::SetPosition(const Vector3& p) {
    transform().SetPosition(p);
    // position() reads the body, not the transform, while the id is valid, so the sync runs after
    // the transform write and before returning.
    if (id_.valid()) PhysicsSystem::Of(gameObject().engine()).Sync();
}
void Rigidbody::SetRotation(const Quaternion& q) {
    transform().SetRotation(q);
    if (id_.valid()) PhysicsSystem::Of(gameObject().engine()).Sync();
}

void Rigidbody::MovePosition(const Vector3& p) {
    // Unlike SetPosition this does not write the transform here, and without a valid body the
    // request is dropped, not remembered.
    if (id_.valid()) World(*this).MovePosition(id_, p);
}
void Rigidbody::MoveRotation(const Quaternion& q) {
    if (id_.valid()) World(*this).MoveRotation(id_, q);
}

// A zero result can mean a body at rest or no body at all.
Vector3 Rigidbody::velocity() const { return id_.valid() ? World(*this).Velocity(id_) : Vector3{}; }
void Rigidbody::SetVelocity(const Vector3& v) {
    if (id_.valid()) World(*this).SetVelocity(id_, v);
}
Vector3 Rigidbody::angularVelocity() const { return id_.valid() ? World(*this).AngularVelocity(id_) : Vector3{}; }
void Rigidbody::SetAngularVelocity(const Vector3& v) {
    if (id_.valid()) World(*this).SetAngularVelocity(id_, v);
}
void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (id_.valid()) World(*this).AddForce(id_, force, mode);
}
void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (id_.valid()) World(*this).AddTorque(id_, torque, mode);
}
void Rigidbody::AddExplosionForce(float force, const Vector3& centre, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (!id_.valid()) return;
    PhysicsSystem& sys = PhysicsSystem::Of(gameObject().engine());
    sys.Sync();  // the body's shapes where they stand now
    sys.world().AddExplosionForce(id_, force, centre, radius, upwardsModifier, mode);
}
// The && keeps an invalid id from reaching the world, so an object without a body reads as not
// sleeping.
bool Rigidbody::IsSleeping() const { return id_.valid() && World(*this).IsSleeping(id_); }
void Rigidbody::WakeUp() {
    if (id_.valid()) World(*this).WakeUp(id_);
}

}  // namespace sj
