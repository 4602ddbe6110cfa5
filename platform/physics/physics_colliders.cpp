/*
 * Keeps the colliders of PhysicsWorld: adding and removing them, moving them between bodies, and
 * changing their shape, pose and settings. The stored pose is relative to the body while a
 * collider is attached and a world pose while it is free, so attaching and detaching replace it.
 * The link is held on both sides, as the collider's body index and in the body's collider list,
 * and the two must change together. Most changes only mark the structure as dirty, to be rebuilt
 * later.
 */
#include "platform/physics/physics_world_impl.h"

#include <string>

#include "platform/core/log.h"

namespace sj {

namespace {
using ColliderRec = PhysicsWorld::Impl::ColliderRec;
}  // namespace

ColliderId PhysicsWorld::AddCollider(const Shape& shape, const Pose& pose, int layer, bool trigger, BodyId body) {
    Impl& m = *impl_;
    uint32_t index;
    if (!m.freeColliders.empty()) {
        index = m.freeColliders.back();
        m.freeColliders.pop_back();
    } else {
        index = uint32_t(m.colliders.size());
        m.colliders.emplace_back();
        // These two lists run parallel to the colliders under the same index, so the three must
        // grow together.
        m.hearsStays.emplace_back();
        m.colliderDirty.emplace_back();
    }
    // Set for reused slots too, which could otherwise keep the answer of the previous collider.
    m.hearsStays[index] = true;
    Impl::ColliderRec& c = m.colliders[index];
    c.alive = true;
    ++c.generation;
    c.shape = shape;
    if (!Finite(c.shape.center)) c.shape.center = {};
    if (!Finite(c.shape.scale)) c.shape.scale = Vector3::one();
    c.pose = Pose{Finite(pose.position) ? pose.position : Vector3{}, Finite(pose.rotation) ? pose.rotation : Quaternion{}};
    c.layer = layer >= 0 && layer < 32 ? layer : 0;
    c.trigger = trigger;
    c.enabled = true;
    c.body = -1;
    c.shapeDirty = true;
    c.inWorld = false;
    // An id that names no body leaves the collider free, and the given pose then counts as a world
    // pose.
    if (auto* b = m.Body(body)) {
        c.body = int(body.index);
        b->colliders.push_back(index);
    }
    m.MarkStructure(c);
    return {index, c.generation};
}

// Takes the collider out of the world and its body, frees the slot and returns the exit events of
// the pairs it was touching, which the caller has to deliver. Removing the same id again finds
// nothing and returns an empty list.
std::vector<ContactEvent> PhysicsWorld::RemoveCollider(ColliderId id) {
    Impl& m = *impl_;
    auto* c = m.Collider(id);
    if (!c) return {};
    m.RemoveObject(*c);
    if (c->body >= 0) {
        auto& list = m.bodies[c->body].colliders;
        list.erase(std::remove(list.begin(), list.end(), id.index), list.end());
        m.MarkStructure(m.bodies[c->body]);
    }
    // The shapes outlive the collider in the graveyard, because a body's compound may still refer
    // to them.
    if (c->btShape) m.graveyard.push_back(std::move(c->btShape));
    if (c->meshShape) m.graveyard.push_back(std::move(c->meshShape));
    c->object.reset();
    c->meshData.reset();
    c->shape = {};
    c->alive = false;
    c->body = -1;
    c->structureDirty = false;
    m.freeColliders.push_back(id.index);
    // Compounds may still point at the shape until rebuilt.
    m.anyStructureDirty = true;
    m.Flush();
    // Results cached for this collider's object pairs are gone with the object; its tracked
    // pairs end here.
    for (auto& [key, result] : m.pairResults)
        result.pairs.erase(std::remove_if(result.pairs.begin(), result.pairs.end(),
                                          [&](const TouchingPair& p) { return p.a == id || p.b == id; }),
                           result.pairs.end());
    // The last step's touching pairs point into those lists: point again, at what is left.
    m.touching.clear();
    for (const auto& [key, result] : m.pairResults)
        if (result.seen == m.gathers)
            for (const TouchingPair& t : result.pairs) m.touching.push_back(&t);
    return m.tracker.Forget(id);
}

bool PhysicsWorld::IsCollider(ColliderId id) const { return impl_->Collider(id) != nullptr; }

void PhysicsWorld::AttachCollider(ColliderId id, BodyId body, const Pose& offset) {
    Impl& m = *impl_;
    auto* c = m.Collider(id);
    auto* b = m.Body(body);
    if (!c || !b) return;
    // Already on this body, so only the offset changes and neither collider list needs editing.
    if (c->body == int(body.index)) {
        SetColliderPose(id, offset);
        return;
    }
    if (c->body >= 0) {
        auto& list = m.bodies[c->body].colliders;
        list.erase(std::remove(list.begin(), list.end(), id.index), list.end());
        // The former body is marked as well, so that its structure stops including this collider.
        m.MarkStructure(m.bodies[c->body]);
    }
    c->body = int(body.index);
    c->pose = offset;
    b->colliders.push_back(id.index);
    m.MarkStructure(*c);
}

// The caller supplies the world pose to stay at, as the stored one was an offset from the body. On
// a free collider the call does nothing, and worldPose is ignored.
void PhysicsWorld::DetachCollider(ColliderId id, const Pose& worldPose) {
    Impl& m = *impl_;
    auto* c = m.Collider(id);
    if (!c || c->body < 0) return;
    auto& list = m.bodies[c->body].colliders;
    list.erase(std::remove(list.begin(), list.end(), id.index), list.end());
    m.MarkStructure(m.bodies[c->body]);
    c->body = -1;
    c->pose = worldPose;
    m.MarkStructure(*c);
}

BodyId PhysicsWorld::ColliderBody(ColliderId id) const {
    auto* c = impl_->Collider(id);
    if (!c || c->body < 0) return {};
    // The index can be used directly because RemoveBody resets it to -1 in the colliders it lets
    // go; the id is completed with the body's current generation.
    return {uint32_t(c->body), impl_->bodies[c->body].generation};
}

void PhysicsWorld::SetColliderShape(ColliderId id, const Shape& shape) {
    auto* c = impl_->Collider(id);
    if (!c) return;
    const Shape& old = c->shape;
    // The reference old points at the stored shape itself, so the comparison has to be finished
    // before the assignment below.
    const bool onlyCentre = old.type == shape.type && old.size == shape.size && old.radius == shape.radius &&
                            old.height == shape.height && old.direction == shape.direction &&
                            old.mesh == shape.mesh && old.scale == shape.scale;
    c->shape = shape;
    if (!Finite(c->shape.center)) c->shape.center = {};
    if (!Finite(c->shape.scale)) c->shape.scale = Vector3::one();
    // Moving just the centre does not ask for a new Bullet shape; the structure mark alone covers
    // it.
    if (!onlyCentre) c->shapeDirty = true;
    impl_->MarkStructure(*c);
}
const Shape& PhysicsWorld::ColliderShape(ColliderId id) const {
    // Gives the returned reference something lasting to point at when the id names no collider.
    static const Shape none;
    auto* c = impl_->Collider(id);
    return c ? c->shape : none;
}

// A collider with its own object in the world is moved at once, while one merged into its body's
// compound waits for the rebuild. A free collider outside the world just stores the pose.
void PhysicsWorld::SetColliderPose(ColliderId id, const Pose& pose) {
    Impl& m = *impl_;
    auto* c = m.Collider(id);
    if (!c) return;
    if (!Finite(pose.position) || !Finite(pose.rotation)) {
        Log::Warning("Collider: ignored a pose that is not a finite number");
        return;
    }
    c->pose = pose;
    if (c->body >= 0 && !c->inWorld) {
        m.MarkStructure(*c);  // a compound child: the compound is rebuilt
        return;
    }
    if (c->inWorld) {
        const btTransform local = m.LocalTransform(*c);
        // An attached collider is placed from its body's target: with an unrotated target at x =
        // 10, a local x of 2 puts the object at 12.
        c->object->setWorldTransform(c->body >= 0 ? m.BodyTarget(m.bodies[c->body]) * local : local);
        c->object->setInterpolationWorldTransform(c->object->getWorldTransform());
        m.world.updateSingleAabb(c->object.get());
        // One past the current count, so the mark is newer than the last gather.
        m.colliderDirty[id.index] = m.gathers + 1;
    }
}

Pose PhysicsWorld::ColliderWorldPose(ColliderId id) const {
    Impl& m = *impl_;
    auto* c = m.Collider(id);
    if (!c) return {};
    const btTransform local = m.LocalTransform(*c);
    if (c->body < 0) return FromBt(local);
    // Uses the body's current transform, so the result follows the body even when the collider has
    // no object of its own.
    return FromBt(m.bodies[c->body].rb->getWorldTransform() * local);
}

void PhysicsWorld::SetColliderEnabled(ColliderId id, bool enabled) { impl_->SetField(id, &ColliderRec::enabled, enabled); }
bool PhysicsWorld::ColliderEnabled(ColliderId id) const { return impl_->GetField(id, &ColliderRec::enabled, false); }
void PhysicsWorld::SetColliderTrigger(ColliderId id, bool trigger) { impl_->SetField(id, &ColliderRec::trigger, trigger); }
bool PhysicsWorld::ColliderTrigger(ColliderId id) const { return impl_->GetField(id, &ColliderRec::trigger, false); }
void PhysicsWorld::SetColliderLayer(ColliderId id, int layer) {
    // A bad layer is refused and the old one stays, whereas AddCollider quietly falls back to
    // layer 0.
    if (layer < 0 || layer > 31) {
        Log::Warning("Collider: layer must be 0 to 31, not " + std::to_string(layer));
        return;
    }
    impl_->SetField(id, &ColliderRec::layer, layer);
}
int PhysicsWorld::ColliderLayer(ColliderId id) const { return impl_->GetField(id, &ColliderRec::layer, 0); }

}  // namespace sj
