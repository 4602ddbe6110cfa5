/*
 * Carries pending structure changes into the Bullet world. An enabled collider is either a
 * collision object of its own or a child of its body's compound. Flush builds shapes first, then
 * the separate objects, then the bodies, because the later steps take pointers to what the earlier
 * ones made. Objects and bodies leave the world before they are changed and are added again
 * afterwards.
 */
#include "platform/physics/physics_world_impl.h"

namespace sj {

// For colliders with a body this must stay the exact opposite of the child test in RebuildBody;
// otherwise a collider would be in the world twice or not at all.
bool PhysicsWorld::Impl::NeedsOwnObject(const ColliderRec& c) const {
    return c.enabled && (c.body < 0 || c.trigger || c.shape.type == ShapeType::Mesh);
}

btTransform PhysicsWorld::Impl::BodyTarget(const BodyRec& b) const {
    // A kinematic body counts as being where it is headed, so its separate objects are placed at
    // the target.
    if (b.type == BodyType::Kinematic) return b.motion->target;
    return b.rb->getWorldTransform();
}

// Keeps the object itself for reuse. The inWorld flag makes a second call harmless.
void PhysicsWorld::Impl::RemoveObject(ColliderRec& c) {
    if (c.object && c.inWorld) world.removeCollisionObject(c.object.get());
    c.inWorld = false;
}

void PhysicsWorld::Impl::SyncOwnObject(uint32_t index) {
    ColliderRec& c = colliders[index];
    // Comes before the test below, so a collider that no longer needs its own object also leaves
    // the world.
    RemoveObject(c);
    if (!NeedsOwnObject(c)) return;
    if (!c.object) {
        c.object = std::make_unique<btCollisionObject>();
        c.object->setUserIndex3(nextUid++);
    }
    btCollisionObject& o = *c.object;
    o.setCollisionShape(c.btShape.get());
    o.setUserIndex(c.body);
    o.setUserIndex2(int(index));
    // An object that belongs to a body follows it and is not moved by the solver, so Bullet must
    // see it as kinematic, not static.
    int flags = c.body < 0 ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT;
    if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    if (c.body < 0) {
        o.setWorldTransform(LocalTransform(c));
        o.forceActivationState(ISLAND_SLEEPING);
    } else {
        o.setWorldTransform(BodyTarget(bodies[c.body]) * LocalTransform(c));
        o.forceActivationState(DISABLE_DEACTIVATION);
    }
    o.setInterpolationWorldTransform(o.getWorldTransform());
    world.addCollisionObject(&o);
    c.inWorld = true;
    colliderDirty[index] = gathers + 1;
}

// Gathers the body's solid, non-mesh colliders into a new compound, then sets mass, flags, motion
// and constraints again before the body goes back into the world.
void PhysicsWorld::Impl::RebuildBody(uint32_t index) {
    BodyRec& b = bodies[index];
    if (b.inWorld) world.removeRigidBody(b.rb.get());
    b.inWorld = false;
    b.children.clear();
    b.layerBits = 0;
    if (b.compound) compoundGraveyard.push_back(std::move(b.compound));
    for (uint32_t c : b.colliders) {
        const ColliderRec& rec = colliders[c];
        if (rec.enabled && !rec.trigger && rec.shape.type != ShapeType::Mesh) {
            b.children.push_back(c);
            // One bit for each layer present: children on layers 0 and 3 give binary 1001.
            b.layerBits |= 1u << rec.layer;
        }
    }
    // Bullet adds a rigid body to the world only if it has a shape, so a body without children
    // gets the placeholder.
    btCollisionShape* shape = &Placeholder();
    if (!b.children.empty()) {
        // The compound's own bounding tree is used only above 8 children.
        b.compound = std::make_unique<btCompoundShape>(b.children.size() > 8, int(b.children.size()));
        for (uint32_t c : b.children) b.compound->addChildShape(LocalTransform(colliders[c]), colliders[c].btShape.get());
        shape = b.compound.get();
    }
    btRigidBody& rb = *b.rb;
    rb.setCollisionShape(shape);
    const bool kinematic = b.type == BodyType::Kinematic;
    btVector3 inertia(0, 0, 0);
    if (!kinematic) shape->calculateLocalInertia(b.mass, inertia);
    rb.setMassProps(kinematic ? 0 : b.mass, inertia);
    rb.updateInertiaTensor();
    // setMassProps marks a body of zero mass as static, so the flags have to be put right after
    // it.
    int flags = rb.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rb.setCollisionFlags(flags);
    rb.setMotionState(kinematic ? b.motion.get() : nullptr);
    if (kinematic) {
        b.motion->target = rb.getWorldTransform();
        b.posed = true;
        rb.setInterpolationWorldTransform(rb.getWorldTransform());
        rb.setLinearVelocity({0, 0, 0});
        rb.setAngularVelocity({0, 0, 0});
        rb.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        rb.forceActivationState(ACTIVE_TAG);
        rb.setDeactivationTime(0);
    }
    // addRigidBody reads this flag to decide whether to apply the world's gravity, so it is set
    // beforehand.
    rb.setFlags(b.useGravity ? rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY : rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    const int k = b.constraints;
    // A factor of 0 blocks motion along a frozen axis and 1 leaves it free.
    rb.setLinearFactor({k & FreezePositionX ? 0.f : 1.f, k & FreezePositionY ? 0.f : 1.f, k & FreezePositionZ ? 0.f : 1.f});
    rb.setAngularFactor({k & FreezeRotationX ? 0.f : 1.f, k & FreezeRotationY ? 0.f : 1.f, k & FreezeRotationZ ? 0.f : 1.f});
    world.addRigidBody(&rb);
    // addRigidBody leaves the old gravity in place for these bodies, so it is cleared by hand.
    if (!b.useGravity || kinematic) rb.setGravity({0, 0, 0});
    b.inWorld = true;
    b.structureDirty = false;
    MarkDirty(b);
}

void PhysicsWorld::Impl::Flush() {
    if (!anyStructureDirty) return;
    for (uint32_t i = 0; i < colliders.size(); ++i) {
        ColliderRec& c = colliders[i];
        if (!c.alive || !c.structureDirty) continue;
        if (c.shapeDirty) BuildShape(c);
        SyncOwnObject(i);
        c.structureDirty = false;
    }
    for (uint32_t i = 0; i < bodies.size(); ++i)
        if (bodies[i].alive && bodies[i].structureDirty) RebuildBody(i);
    // Only now do no rebuilt object or compound point to the retired shapes.
    graveyard.clear();
    compoundGraveyard.clear();
    anyStructureDirty = false;
}

// Marks everything that is alive. Taking objects out and adding them again drops Bullet's cached
// pairs, so the filters are asked afresh.
void PhysicsWorld::Impl::RefilterAll() {
    for (ColliderRec& c : colliders)
        if (c.alive) MarkStructure(c);
    for (BodyRec& b : bodies)
        if (b.alive) MarkStructure(b);
}

}  // namespace sj
