/*
 * Creates, removes and steers the rigid bodies of PhysicsWorld, each a record in a reusable slot
 * that keeps its settings beside a Bullet body. Callers hold a slot index with a generation; the
 * methods look that id up and do nothing, or return a default, when it names no body. Poses,
 * velocities and forces go to the Bullet body at once, structural changes are marked for Flush,
 * and MovePosition and MoveRotation only leave a request in the record. Non-finite input is
 * replaced or ignored, because a single NaN would spread through the simulation.
 */
#include "platform/physics/physics_world_impl.h"

#include <string>

#include "platform/core/log.h"

namespace sj {

namespace {
using BodyRec = PhysicsWorld::Impl::BodyRec;
}  // namespace

// Takes the last freed slot or grows the list, then resets the record, since a reused slot still
// carries the settings of its former body. The new body is not in the Bullet world yet: it starts
// on a placeholder shape and is marked as structurally changed.
BodyId PhysicsWorld::AddBody(const Pose& pose, BodyType type, float mass) {
    Impl& m = *impl_;
    uint32_t index;
    if (!m.freeBodies.empty()) {
        index = m.freeBodies.back();
        m.freeBodies.pop_back();
    } else {
        index = uint32_t(m.bodies.size());
        m.bodies.emplace_back();
    }
    Impl::BodyRec& b = m.bodies[index];
    b.alive = true;
    // Raised on each use of the slot, so an id handed out for an earlier body here no longer
    // equals the new one.
    ++b.generation;
    b.type = type;
    b.mass = Finite(mass) && mass > 0 ? mass : 1.0f;
    b.useGravity = true;
    b.constraints = 0;
    b.colliders.clear();
    b.children.clear();
    b.motion = std::make_unique<TargetMotionState>();
    // Position and rotation fall back separately: a bad rotation does not cost the body its valid
    // position.
    const btTransform t = ToBt(Pose{Finite(pose.position) ? pose.position : Vector3{},
                                    Finite(pose.rotation) ? pose.rotation : Quaternion{}});
    b.motion->target = t;
    b.posed = true;
    btRigidBody::btRigidBodyConstructionInfo info(b.mass, nullptr, &Placeholder());
    info.m_startWorldTransform = t;
    info.m_friction = 0.6f;
    b.rb = std::make_unique<btRigidBody>(info);
    b.rb->setUserIndex(int(index));
    b.rb->setUserIndex2(-1);
    b.rb->setUserIndex3(m.nextUid++);
    b.rb->setSleepingThresholds(0.05f, 0.05f);
    b.inWorld = false;
    b.movePosition.reset();
    b.moveRotation.reset();
    m.MarkStructure(b);
    return {index, b.generation};
}

// Dissolves the body but keeps its colliders, which stay where they are as free colliders. The
// Bullet body leaves the world before it is destroyed, because the world holds only a raw pointer
// to it.
void PhysicsWorld::RemoveBody(BodyId id) {
    Impl& m = *impl_;
    Impl::BodyRec* b = m.Body(id);
    if (!b) return;
    // Copied now because the colliders need it and the Bullet body is gone by the end.
    const btTransform pose = b->rb->getWorldTransform();
    for (uint32_t c : std::vector<uint32_t>(b->colliders)) {
        Impl::ColliderRec& rec = m.colliders[c];
        // The stored pose was relative to the body and becomes a world pose: with an unrotated
        // body at x = 10, an offset of 2 turns into 12.
        rec.pose = FromBt(pose * ToBt(rec.pose));
        rec.body = -1;
        m.MarkStructure(rec);
    }
    b->colliders.clear();
    b->children.clear();
    if (b->inWorld) m.world.removeRigidBody(b->rb.get());
    b->inWorld = false;
    // The compound is kept alive in the graveyard instead of being freed on the spot.
    if (b->compound) m.compoundGraveyard.push_back(std::move(b->compound));
    b->rb.reset();
    b->motion.reset();
    b->alive = false;
    b->structureDirty = false;
    m.freeBodies.push_back(id.index);
    m.Flush();
}

bool PhysicsWorld::IsBody(BodyId id) const { return impl_->Body(id) != nullptr; }

void PhysicsWorld::SetBodyType(BodyId id, BodyType type) {
    if (!impl_->SetField(id, &BodyRec::type, type)) return;
    Impl::BodyRec& b = *impl_->Body(id);
    b.posed = true;
    // Attached triggers and meshes change between static-like and body-carried rules.
    for (uint32_t c : b.colliders) impl_->MarkStructure(impl_->colliders[c]);
}
BodyType PhysicsWorld::GetBodyType(BodyId id) const { return impl_->GetField(id, &BodyRec::type, BodyType::Dynamic); }
// An unusable mass leaves the present one in place, whereas AddBody falls back to 1.
void PhysicsWorld::SetMass(BodyId id, float mass) {
    if (Finite(mass) && mass > 0) impl_->SetField(id, &BodyRec::mass, mass);
}
float PhysicsWorld::Mass(BodyId id) const { return impl_->GetField(id, &BodyRec::mass, 0.0f); }
void PhysicsWorld::SetUseGravity(BodyId id, bool useGravity) { impl_->SetField(id, &BodyRec::useGravity, useGravity); }
bool PhysicsWorld::UseGravity(BodyId id) const { return impl_->GetField(id, &BodyRec::useGravity, false); }
void PhysicsWorld::SetConstraints(BodyId id, int constraints) { impl_->SetField(id, &BodyRec::constraints, constraints); }
int PhysicsWorld::Constraints(BodyId id) const { return impl_->GetField(id, &BodyRec::constraints, 0); }

Pose PhysicsWorld::BodyPose(BodyId id) const {
    auto* b = impl_->Body(id);
    return b ? FromBt(b->rb->getWorldTransform()) : Pose{};
}

// Teleports the body. World transform, interpolation transform and motion target are set together,
// so that none of them still holds the old place.
void PhysicsWorld::SetBodyPose(BodyId id, const Pose& pose) {
    Impl& m = *impl_;
    auto* b = m.Body(id);
    if (!b) return;
    if (!Finite(pose.position) || !Finite(pose.rotation)) {
        Log::Warning("Rigidbody: ignored a pose that is not a finite number");
        return;
    }
    const btTransform t = ToBt(pose);
    b->rb->setWorldTransform(t);
    b->rb->setInterpolationWorldTransform(t);
    b->motion->target = t;
    b->posed = true;
    // Moves requested earlier are dropped, or they would pull the body away from the pose just
    // set.
    b->movePosition.reset();
    b->moveRotation.reset();
    if (b->type == BodyType::Dynamic) b->rb->activate(true);
    // Refreshes the bounds in Bullet's broadphase, so queries made before the next step look for
    // the body at its new place.
    if (b->inWorld) m.world.updateSingleAabb(b->rb.get());
    m.MarkDirty(*b);
    m.SyncFollowers(*b);
}

// Only records the target; the body does not move here. A second call replaces the first, and
// SetBodyPose discards it.
void PhysicsWorld::MovePosition(BodyId id, const Vector3& position) {
    if (!Finite(position)) {
        Log::Warning("Rigidbody.MovePosition: ignored a position that is not a finite number");
        return;
    }
    if (auto* b = impl_->Body(id)) b->movePosition = ToBt(position);
}
void PhysicsWorld::MoveRotation(BodyId id, const Quaternion& rotation) {
    if (!Finite(rotation)) {
        Log::Warning("Rigidbody.MoveRotation: ignored a rotation that is not a finite number");
        return;
    }
    if (auto* b = impl_->Body(id)) b->moveRotation = ToBt(rotation);
}

Vector3 PhysicsWorld::Velocity(BodyId id) const {
    auto* b = impl_->Body(id);
    return b ? FromBt(b->rb->getLinearVelocity()) : Vector3{};
}
void PhysicsWorld::SetVelocity(BodyId id, const Vector3& v) {
    auto* b = impl_->Body(id);
    if (!b || b->type == BodyType::Kinematic || !Finite(v)) return;
    b->rb->setLinearVelocity(ToBt(v));
    b->rb->activate(true);
}
// Bullet works in radians per second and callers in degrees, so this and the setter convert: 180
// degrees per second is stored as about 3.14.
Vector3 PhysicsWorld::AngularVelocity(BodyId id) const {
    auto* b = impl_->Body(id);
    return b ? FromBt(b->rb->getAngularVelocity()) * Mathf::Rad2Deg : Vector3{};
}
void PhysicsWorld::SetAngularVelocity(BodyId id, const Vector3& degreesPerSecond) {
    auto* b = impl_->Body(id);
    if (!b || b->type == BodyType::Kinematic || !Finite(degreesPerSecond)) return;
    b->rb->setAngularVelocity(ToBt(degreesPerSecond * Mathf::Deg2Rad));
    b->rb->activate(true);
}

// Bullet divides forces and impulses by the mass, so the two modes that ignore mass multiply by it
// first: an acceleration of 5 on a mass of 2 is applied as a force of 10. Forces act over the
// coming step, impulses change the velocity at once.
void PhysicsWorld::AddForce(BodyId id, const Vector3& force, ForceMode mode) {
    auto* b = impl_->Body(id);
    if (!b || b->type == BodyType::Kinematic) return;
    if (!Finite(force)) {
        Log::Warning("Rigidbody.AddForce: ignored a force that is not a finite number");
        return;
    }
    btRigidBody& rb = *b->rb;
    const btVector3 f = ToBt(force);
    switch (mode) {
    case ForceMode::Force: rb.applyCentralForce(f); break;
    case ForceMode::Acceleration: rb.applyCentralForce(f * b->mass); break;
    case ForceMode::Impulse: rb.applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: rb.applyCentralImpulse(f * b->mass); break;
    }
    // Bullet does not integrate a sleeping body, so without this the push would have no visible
    // effect.
    rb.activate(true);
}

void PhysicsWorld::AddTorque(BodyId id, const Vector3& torque, ForceMode mode) {
    auto* b = impl_->Body(id);
    if (!b || b->type == BodyType::Kinematic || !Finite(torque)) return;
    // Comes before the inertia is read below, as that depends on the body's mass and shapes.
    impl_->Flush();
    btRigidBody& rb = *b->rb;
    const btVector3 t = ToBt(torque);
    switch (mode) {
    case ForceMode::Force: rb.applyTorque(t); break;
    case ForceMode::Impulse: rb.applyTorqueImpulse(t); break;
    case ForceMode::Acceleration:
    case ForceMode::VelocityChange: {
        // Scale by the inertia so the change does not depend on the body's shape.
        const btVector3 inv = rb.getInvInertiaDiagLocal();
        // An inverse of 0 means the axis cannot be turned; it gets inertia 0, and so no torque,
        // instead of a division by zero.
        const btVector3 inertia(inv.x() > 0 ? 1 / inv.x() : 0, inv.y() > 0 ? 1 / inv.y() : 0, inv.z() > 0 ? 1 / inv.z() : 0);
        const btMatrix3x3& basis = rb.getWorldTransform().getBasis();
        // Inertia is known along the body's own axes, so the torque is turned into that frame,
        // scaled and turned back. With an inverse inertia of 0.5, a request of 3 becomes 6, which
        // Bullet's own multiplication brings back to 3.
        const btVector3 scaled = basis * (inertia * (basis.transpose() * t));
        if (mode == ForceMode::Acceleration) rb.applyTorque(scaled);
        else rb.applyTorqueImpulse(scaled);
        break;
    }
    }
    rb.activate(true);
}

// Finds how far the blast is from the body, fades the force linearly with that distance and pushes
// through AddForce, which applies the mode and wakes the body. A radius of 0 means no limit and no
// fading.
void PhysicsWorld::AddExplosionForce(BodyId id, float force, const Vector3& centre, float radius,
                                     float upwardsModifier, ForceMode mode) {
    Impl& m = *impl_;
    auto* b = m.Body(id);
    if (!b || b->type == BodyType::Kinematic) return;
    if (!Finite(force) || !Finite(centre) || !Finite(radius) || !Finite(upwardsModifier)) {
        Log::Warning("Rigidbody.AddExplosionForce: ignored arguments that are not finite numbers");
        return;
    }
    m.Flush();
    const btVector3 origin = b->rb->getWorldTransform().getOrigin();
    radius = std::fabs(radius);
    // Distance from the centre to the nearest point of the body's solid colliders.
    float distance = (origin - ToBt(centre)).length();
    if (!b->children.empty()) {
        // A tiny sphere stands for the blast centre, so Bullet's pair test can measure the gap to
        // the real shapes. A body without solid colliders keeps the distance to its origin.
        btSphereShape point(kMinExtent);
        btCollisionObject probe;
        probe.setCollisionShape(&point);
        probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
        Impl::PairCollector collector;
        collector.objA = &probe;
        collector.m_closestDistanceThreshold = radius > 0 ? radius : distance + 1;
        m.world.contactPairTest(&probe, b->rb.get(), collector);
        if (collector.hits.empty()) {
            if (radius > 0) return;
        } else {
            distance = std::numeric_limits<float>::max();
            // The separation is measured from the probe's surface, so its radius is added back; a
            // centre inside a shape counts as distance 0.
            for (const auto& h : collector.hits) distance = std::min(distance, std::max(0.0f, h.point.separation + kMinExtent));
        }
    }
    if (radius > 0 && distance > radius) return;
    // At radius 10 and distance 4 the factor is 0.6, so a force of 500 pushes with 300.
    const float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;
    btVector3 from = ToBt(centre);
    // Lowering the apparent source tilts the push upwards without touching the falloff. For a body
    // at (3, 0, 0), a blast at the origin and a modifier of 4, the direction is (0.6, 0.8, 0).
    from.setY(from.y() - upwardsModifier);
    btVector3 dir = origin - from;
    // With the source practically on the body's origin there is no direction to normalize, so the
    // push goes straight up.
    dir = dir.length2() > 1e-12f ? dir.normalized() : btVector3(0, 1, 0);
    AddForce(id, FromBt(dir) * (force * falloff), mode);
}

bool PhysicsWorld::IsSleeping(BodyId id) const {
    auto* b = impl_->Body(id);
    // A body that is not dynamic, or not in the world, never counts as sleeping.
    return b && b->type == BodyType::Dynamic && b->inWorld && !b->rb->isActive();
}
void PhysicsWorld::WakeUp(BodyId id) {
    if (auto* b = impl_->Body(id); b && b->type == BodyType::Dynamic) b->rb->activate(true);
}
bool PhysicsWorld::MovedInLastStep(BodyId id) const {
    auto* b = impl_->Body(id);
    return b && b->moved;
}

}  // namespace sj
