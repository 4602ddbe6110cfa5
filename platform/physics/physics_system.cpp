/*
 * Links Collider and Rigidbody components to the physics world and brings its contact events back
 * to behaviours. A fixed step pushes changed component state, tells the world whose stays are
 * heard, steps it, writes moved poses to the transforms and then delivers events. The values last
 * pushed are kept beside each component, so only differences reach the world, and change stamps
 * spare most of the comparing. Callbacks can destroy, move or add objects in the middle of
 * delivery, so that code holds Refs and looks again before each call.
 */
#include "platform/physics/physics_system.h"

#include "platform/physics/collision.h"

namespace sj {

namespace {

// Lets Sync tell a transform that only moved from one whose scale changed, so that plain movement
// does not rebuild the shape.
bool SameShape(const Shape& a, const Shape& b) {
    return a.type == b.type && a.center == b.center && a.size == b.size && a.radius == b.radius &&
           a.height == b.height && a.direction == b.direction && a.mesh == b.mesh && a.scale == b.scale;
}
bool SamePose(const Pose& a, const Pose& b) { return a.position == b.position && a.rotation == b.rotation; }
Pose WorldPose(const Transform& t) { return {t.position(), t.rotation()}; }

template <class T>
void Put(std::vector<Ref<T>>& list, uint32_t index, T* value) {
    // The world picks the index, so the list may have to grow past empty slots: index 5 in a list
    // of 2 makes it 6 long, with 2 to 4 empty.
    if (list.size() <= index) list.resize(index + 1);
    list[index] = Ref<T>(value);
}

// The callback an event calls.
unsigned CallbackOf(const ContactEvent& e) {
    // The phase is the index into these tables, so both must keep the order enter, stay, exit.
    static constexpr unsigned collision[] = {kOnCollisionEnter, kOnCollisionStay, kOnCollisionExit};
    static constexpr unsigned trigger[] = {kOnTriggerEnter, kOnTriggerStay, kOnTriggerExit};
    return (e.trigger ? trigger : collision)[int(e.phase)];
}

// Physics components hear nothing of contacts; every other behaviour on the object with a contact
// callback does, enabled or not, as long as its object is active.
void FindListeners(const GameObject& o, std::vector<Ref<Behaviour>>& out, unsigned& heard) {
    // The list starts afresh, but heard only gains bits. That lets Hearing add up two objects, and
    // it means the caller has to zero it first.
    out.clear();
    for (const auto& c : o.components()) {
        const ComponentType& t = c->Type();
        if (c->IsDestroyed() || !t.isBehaviour || !t.contactCallbacks) continue;
        auto* b = static_cast<Behaviour*>(c.get());
        if (dynamic_cast<Collider*>(b) || dynamic_cast<Rigidbody*>(b)) continue;
        out.emplace_back(b);
        heard |= t.contactCallbacks;
    }
}

}  // namespace


PhysicsSystem* PhysicsSystem::Current() {
    Engine* e = Engine::TryCurrent();
    return e ? &Of(*e) : nullptr;
}

// The slot may hold another collider by now, so the whole id is compared and not just its index. A
// null result is normal for an event whose collider has gone.
Collider* PhysicsSystem::ColliderOf(ColliderId id) const {
    if (id.index >= colliders_.size()) return nullptr;
    Collider* c = colliders_[id.index].get();
    return c && c->id_ == id ? c : nullptr;
}

Rigidbody* PhysicsSystem::BodyFor(const Collider& c) const { return c.attachedRigidbody(); }

// Gives the collider's pose in the body's axes. With the body at (1, 0, 0) and the collider at (3,
// 0, 0) the offset is (2, 0, 0), or (-2, 0, 0) if the body is turned half round about y. The
// body's scale is not divided out, because the shape carries its own world scale.
Pose PhysicsSystem::OffsetFrom(const Rigidbody& rb, const Collider& c) const {
    if (&rb.gameObject() == &c.gameObject()) return {};
    const Transform& bt = rb.transform();
    const Quaternion inv = Quaternion::Inverse(bt.rotation());
    return {inv * (c.transform().position() - bt.position()), (inv * c.transform().rotation()).normalized()};
}

// ---- components ---------------------------------------------------------------------------------

void PhysicsSystem::Enable(Collider& c) {
    // A valid id means the collider was only disabled. Its record in pushed_ still holds the old
    // values, so the next Sync finds whatever changed in between.
    if (c.id_.valid()) {
        world_.SetColliderEnabled(c.id_, true);
        return;
    }
    Shape shape = c.LocalShape();
    shape.scale = c.transform().lossyScale();
    Rigidbody* rb = BodyFor(c);
    const Pose pose = rb ? OffsetFrom(*rb, c) : WorldPose(c.transform());
    const BodyId body = rb ? rb->id_ : BodyId{};
    c.id_ = world_.AddCollider(shape, pose, c.gameObject().layer(), c.isTrigger, body);
    if (pushed_.size() <= c.id_.index) pushed_.resize(c.id_.index + 1);
    // Has to match what AddCollider was just given, or Sync would miss a later change or push one
    // that never happened.
    pushed_[c.id_.index] = {.body = body, .trigger = c.isTrigger, .layer = c.gameObject().layer(), .pose = pose,
                            .shape = shape};
    Put(colliders_, c.id_.index, &c);
    staysStructure_ = ~std::uint64_t(0);  // the world hears its stays until told otherwise
}

// Keeps the id, the slot and the pushed record, so enabling again is cheap; Remove is what gives
// them up.
void PhysicsSystem::Disable(Collider& c) {
    if (c.id_.valid()) world_.SetColliderEnabled(c.id_, false);
}

// RemoveCollider hands back the exits of the pairs it ends, and they are delivered here at once
// instead of with a step. While a scene unloads they are dropped.
void PhysicsSystem::Remove(Collider& c) {
    if (!c.id_.valid()) return;
    const std::vector<ContactEvent> exits = world_.RemoveCollider(c.id_);
    // The pairs end now, while the collider can still be named to the other side.
    if (!quiet_)
        for (const ContactEvent& e : exits) {
            Collider* a = e.a == c.id_ ? &c : ColliderOf(e.a);
            Collider* b = e.b == c.id_ ? &c : ColliderOf(e.b);
            if (!a || !b) continue;
            Ref<Collider> ra(a), rb(b);
            DeliverTo(*a, *b, e, true);
            // The first side's callback may have destroyed either collider, so both are checked
            // before the second side hears.
            if (ra && rb) DeliverTo(*b, *a, e, false);
        }
    // Cleared after delivery, so that lookups made by the callbacks above can still find this
    // collider. With the id gone, a later Enable adds it anew.
    if (c.id_.index < colliders_.size()) colliders_[c.id_.index] = nullptr;
    c.id_ = {};
}

// Records each value as it is pushed, so the next Sync has nothing to repeat, then takes over the
// colliders that belong to this body.
void PhysicsSystem::Enable(Rigidbody& rb) {
    if (rb.id_.valid()) return;
    const Pose pose = WorldPose(rb.transform());
    rb.pushedType_ = rb.isKinematic ? BodyType::Kinematic : BodyType::Dynamic;
    rb.pushedMass_ = rb.mass;
    rb.pushedGravity_ = rb.useGravity;
    rb.pushedConstraints_ = rb.constraints;
    rb.id_ = world_.AddBody(pose, rb.pushedType_, rb.mass);
    // Must come before the loop below, whose BodyFor calls have to take the new body into account.
    Collider::BodiesChanged();
    world_.SetUseGravity(rb.id_, rb.useGravity);
    world_.SetConstraints(rb.id_, rb.constraints);
    rb.written_ = pose;
    Put(bodies_, rb.id_.index, &rb);
    // Colliders already in the world below this body now move with it.
    for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>(true))
        if (c->id_.valid() && BodyFor(*c) == &rb) {
            // Colliders that answer to another body do not get here. Storing the offset and the
            // body keeps Sync from attaching them a second time.
            Pushed& p = pushed_[c->id_.index];
            p.pose = OffsetFrom(rb, *c);
            p.body = rb.id_;
            world_.AttachCollider(c->id_, rb.id_, p.pose);
        }
}

// The colliders' records still name the old body. The next Sync sees the new epoch, finds that the
// body differs, and detaches them or attaches them to another body above.
void PhysicsSystem::Disable(Rigidbody& rb) {
    if (!rb.id_.valid()) return;
    const BodyId id = rb.id_;
    rb.id_ = {};
    Collider::BodiesChanged();
    world_.RemoveBody(id);  // its colliders stay, static where they are
    if (id.index < bodies_.size()) bodies_[id.index] = nullptr;
}

// ---- the step -----------------------------------------------------------------------------------

void PhysicsSystem::Sync() {
    const std::uint64_t epoch = Collider::BodiesEpoch();
    // Every body or collider looked at in this run is marked with the raised count. If syncs_ was
    // 7, last is 7 and the marks are 8; the next run has last 8, so a match means the object was
    // looked at in the run just before.
    const std::uint64_t last = syncs_++;
    // True when no transform at all has changed since the last Sync. It says nothing about an
    // object that run skipped, so it is always used together with that object's own mark.
    const bool still = syncedTransforms_ == Transform::LastStamp();
    syncedTransforms_ = Transform::LastStamp();
    // The bodies and colliders lie all over the heap: reach each through its Ref in a tight loop
    // first, which overlaps the memory waits that the long loops below would take one by one.
    liveBodies_.clear();
    for (const Ref<Rigidbody>& ref : bodies_)
        if (Rigidbody* rb = ref.get(); rb && rb->id_.valid()) liveBodies_.push_back(rb);
    // A collider is listed under its index exactly while it is in the world.
    liveColliders_.clear();
    for (uint32_t i = 0; i < colliders_.size(); ++i)
        if (Collider* c = colliders_[i].get()) liveColliders_.push_back({c, i});
    for (Rigidbody* rb : liveBodies_) {
        const BodyType type = rb->isKinematic ? BodyType::Kinematic : BodyType::Dynamic;
        // The assignment inside the call records the new value as it is pushed; the lines below do
        // the same.
        if (type != rb->pushedType_) world_.SetBodyType(rb->id_, rb->pushedType_ = type);
        if (rb->mass != rb->pushedMass_) world_.SetMass(rb->id_, rb->pushedMass_ = rb->mass);
        if (rb->useGravity != rb->pushedGravity_) world_.SetUseGravity(rb->id_, rb->pushedGravity_ = rb->useGravity);
        if (rb->constraints != rb->pushedConstraints_)
            world_.SetConstraints(rb->id_, rb->pushedConstraints_ = rb->constraints);
        // Only a transform that changed since we last looked can have been moved by game code.
        const bool seen = rb->syncedAt_ == last;
        // Set before any early exit, or a resting body would look unseen in the next run and lose
        // the shortcut.
        rb->syncedAt_ = syncs_;
        if (still && seen) continue;
        const std::uint64_t stamp = rb->transform().changeStamp();
        if (stamp == rb->syncedStamp_) continue;
        rb->syncedStamp_ = stamp;
        const Pose now = WorldPose(rb->transform());
        // A stamp also changes when only the scale does, or when the same pose is set again.
        // Comparing with the last written pose keeps those from moving the body in the world.
        if (!SamePose(now, rb->written_)) {
            world_.SetBodyPose(rb->id_, now);
            rb->written_ = now;
        }
    }
    for (const auto [c, index] : liveColliders_) {
        // A skipped collider keeps its old mark, so a move made while it was disabled is still
        // noticed once it is enabled.
        if (!c->isActiveAndEnabled()) continue;
        Pushed& p = pushed_[index];
        const GameObject& o = c->gameObject();
        const bool moved = !(still && p.syncedAt == last) && o.transform().changeStamp() != p.syncedStamp;
        if (moved) p.syncedStamp = o.transform().changeStamp();
        p.syncedAt = syncs_;
        if (moved || !c->ShapeIs(p.shape)) {
            Shape shape = c->LocalShape();
            // The world scale can only have changed if the stamp did, so an edit to the collider's
            // own fields reuses the known scale.
            shape.scale = moved ? c->transform().lossyScale() : p.shape.scale;
            if (!SameShape(shape, p.shape)) world_.SetColliderShape(c->id_, p.shape = shape);
        }
        if (c->isTrigger != p.trigger) world_.SetColliderTrigger(c->id_, p.trigger = c->isTrigger);
        if (o.layer() != p.layer) world_.SetColliderLayer(c->id_, p.layer = o.layer());
        // Unmoved, with no body come or gone since it was last looked at: where it was.
        if (!moved && p.syncedEpoch == epoch) continue;
        // Recorded even if the body turns out to be the same, so that BodyFor is not asked again
        // until a body comes or goes.
        p.syncedEpoch = epoch;
        Rigidbody* rb = BodyFor(*c);
        const BodyId body = rb ? rb->id_ : BodyId{};
        if (!moved && body == p.body) continue;
        // With a body the pose is an offset. A collider carried along by its body's object
        // therefore counts as moved, but is pushed only if that offset differs.
        const Pose pose = rb ? OffsetFrom(*rb, *c) : WorldPose(c->transform());
        // The pose changes meaning with the body, from world pose to offset or back, so both are
        // handed over in one call.
        if (!(body == p.body)) {
            if (rb) world_.AttachCollider(c->id_, body, pose);
            else world_.DetachCollider(c->id_, pose);
            p.body = body;
            p.pose = pose;
        } else if (!SamePose(pose, p.pose)) {
            world_.SetColliderPose(c->id_, p.pose = pose);
        }
    }
}

// Lets the world leave out stays that no behaviour would hear. Going over all colliders is costly,
// so it happens only after a component, parent or body change has altered one of the two stamps.
void PhysicsSystem::TellStays() {
    if (staysStructure_ == GameObject::structureStamp() && staysEpoch_ == Collider::BodiesEpoch()) return;
    for (const Ref<Collider>& ref : colliders_)
        if (Collider* c = ref.get(); c && c->id_.valid())
            world_.SetColliderHearsStays(c->id_, (Hearing(*c) & (kOnCollisionStay | kOnTriggerStay)) != 0);
    staysStructure_ = GameObject::structureStamp();
    staysEpoch_ = Collider::BodiesEpoch();
}

// The order matters: the world must have the game's changes and the stay flags before it steps,
// and the transforms must be written before delivery so that callbacks see the new poses.
void PhysicsSystem::FixedStep(float dt) {
    Sync();
    TellStays();
    // Valid through delivery: only the next step changes it.
    const std::vector<ContactEvent>& events = world_.Step(dt);
    // Bodies the step moved put their pose back into their transforms (no game code has run
    // since the sync: its bodies are all still there).
    for (Rigidbody* rb : liveBodies_) {
        if (!world_.MovedInLastStep(rb->id_)) continue;
        const Pose pose = world_.BodyPose(rb->id_);
        if (SamePose(pose, rb->written_)) continue;
        Transform& t = rb->transform();
        t.SetPositionAndRotation(pose.position, pose.rotation);
        // Read back from the transform, because the way through local coordinates can change the
        // last digits. Storing the solver's pose instead could make the next Sync take the
        // difference for a move by game code.
        rb->written_ = WorldPose(t);
        // Marks this change as already known, so Sync does not send it back to the world.
        rb->syncedStamp_ = t.changeStamp();
    }
    if (quiet_) return;
    DeliverStep(events);
}

// Between these two calls the world may still step and move bodies, but FixedStep and Remove
// deliver no contacts.
void PhysicsSystem::SceneUnloading() { quiet_ = true; }
void PhysicsSystem::SceneLoaded() { quiet_ = false; }

// ---- delivery -----------------------------------------------------------------------------------

unsigned PhysicsSystem::Hearing(Collider& c) {
    // Caches, for each collider, who listens on its own object (slot 0) and on its body's object
    // (slot 1). Slot 1 stays empty when both are the same object, so that no behaviour hears an
    // event twice. A slot is out of date when it names another object or that object's component
    // stamp has changed.
    Rigidbody* body = c.attachedRigidbody();
    GameObject* objects[2] = {&c.gameObject(), nullptr};
    if (body && &body->gameObject() != objects[0]) objects[1] = &body->gameObject();
    bool changed = false;
    for (int k = 0; k < 2; ++k) {
        GameObject* o = objects[k];
        if (c.hearingObject_[k].get() == o && (!o || c.hearingStamp_[k] == o->componentsStamp())) continue;
        c.hearingObject_[k] = Ref<GameObject>(o);
        c.hearingStamp_[k] = o ? o->componentsStamp() : 0;
        c.listeners_[k].clear();
        changed = true;
    }
    if (changed) {
        // The mask covers both slots, and bits cannot be taken out for one alone, so both lists
        // are found again.
        c.heard_ = 0;
        for (int k = 0; k < 2; ++k)
            if (GameObject* o = c.hearingObject_[k].get()) FindListeners(*o, c.listeners_[k], c.heard_);
    }
    return c.heard_;
}

// Delivers events in order for as long as the structure stamp and body epoch match those at the
// start, since the world chose which stays to leave out by the listeners of that time.
void PhysicsSystem::DeliverStep(const std::vector<ContactEvent>& events) {
    const std::uint64_t structure = GameObject::structureStamp(), epoch = Collider::BodiesEpoch();
    for (size_t i = 0; i < events.size(); ++i) {
        if (GameObject::structureStamp() == structure && Collider::BodiesEpoch() == epoch) {
            Deliver(events[i]);
            continue;
        }
        // A callback gave an object a component or a parent, or a body came or went: a stay the
        // world left out as unheard may have a listener now. The rest of the step comes as if
        // none had been left out: its exits and enters, then every stay after the last delivered.
        for (; i < events.size() && events[i].phase != ContactPhase::Stay; ++i) Deliver(events[i]);
        // The last stay already delivered, or null if the switch came before any stay.
        const ContactEvent* last = i > 0 && events[i - 1].phase == ContactPhase::Stay ? &events[i - 1] : nullptr;
        // Stays are ordered by a's index, then b's, then collision before trigger. If the last one
        // delivered was (2, 5), then (2, 4) and (2, 5) are passed over while (2, 7) and (3, 1)
        // still go out.
        const auto after = [&](const ContactEvent& s) {
            if (!last || s.a.index != last->a.index) return !last || s.a.index > last->a.index;
            if (s.b.index != last->b.index) return s.b.index > last->b.index;
            return s.trigger > last->trigger;
        };
        for (const ContactEvent& s : world_.AllStays())
            if (after(s)) Deliver(s);
        return;
    }
}

// An earlier callback in the same step may have removed either collider; the event is then
// dropped. Otherwise a's side hears first, and b's side only if both colliders outlive that.
void PhysicsSystem::Deliver(const ContactEvent& e) {
    Collider* a = ColliderOf(e.a);
    Collider* b = ColliderOf(e.b);
    if (!a || !b) return;
    const unsigned callback = CallbackOf(e);
    if (!(Hearing(*a) & callback) && !(Hearing(*b) & callback)) return;  // nobody listens
    Ref<Collider> ra(a), rb(b);
    DeliverTo(*a, *b, e, true);
    if (ra && rb) DeliverTo(*b, *a, e, false);
}

// Delivers one event to one side. A callback can remove a collider and so start another delivery
// inside this one, which is why each depth has its own buffers: the outer call uses scratch_[0]
// and the nested one scratch_[1]. They are held by pointer, so growing the list does not move
// those in use.
void PhysicsSystem::DeliverTo(Collider& self, Collider& other, const ContactEvent& e, bool selfIsA) {
    const unsigned callback = CallbackOf(e);
    if (!(Hearing(self) & callback)) return;
    if (scratch_.size() <= depth_) scratch_.push_back(std::make_unique<Scratch>());
    Scratch& scratch = *scratch_[depth_];
    ++depth_;
    // The collider's own object hears it, and so does its body's object when that is a parent.
    const Ref<GameObject> receivers[2] = {self.hearingObject_[0], self.hearingObject_[1]};
    Collision& collision = scratch.collision;
    // Trigger callbacks receive only the other collider, so the collision record is not filled for
    // them.
    if (!e.trigger) {
        collision.collider = &other;
        collision.gameObject = &other.gameObject();
        collision.rigidbody = other.attachedRigidbody();
        collision.transform = &other.transform();
        collision.contacts.assign(e.contacts.begin(), e.contacts.end());
        // The event is stored as a sees it. For b the normals and the velocity are turned round:
        // (0, 1, 0) becomes (0, -1, 0).
        if (!selfIsA)
            for (ContactPoint& p : collision.contacts) p.normal = -p.normal;
        collision.relativeVelocity = selfIsA ? e.relativeVelocity : -e.relativeVelocity;
    }
    Ref<Collider> otherRef(&other);
    Engine& engine = self.gameObject().engine();
    for (int k = 0; k < 2; ++k) {
        GameObject* o = receivers[k].get();
        // Checked on each pass, because callbacks on the first object may have destroyed or
        // deactivated the second.
        if (!o || o->IsDestroyed() || !o->activeInHierarchy()) continue;
        // As they are now: an earlier callback may have added one, or moved the collider.
        Hearing(self);
        const std::vector<Ref<Behaviour>>* now = &self.listeners_[k];
        // The collider now belongs elsewhere, so its cache no longer describes this receiver. The
        // receiver's listeners are found directly, into a separate list that leaves the cache
        // alone.
        if (self.hearingObject_[k].get() != o) {
            unsigned ignored = 0;
            FindListeners(*o, scratch.elsewhere, ignored);
            now = &scratch.elsewhere;
        }
        // Works on a copy, because a callback can lead to Hearing again, which may rebuild the
        // cached list during the loop.
        scratch.listeners.clear();
        for (const Ref<Behaviour>& br : *now)
            if (Behaviour* b = br.get(); b && (b->Type().contactCallbacks & callback)) scratch.listeners.push_back(br);
        for (const Ref<Behaviour>& br : scratch.listeners) {
            Behaviour* b = br.get();
            // Any earlier listener may have destroyed this behaviour or the other collider, or
            // switched the object off, so all of that is tested again before each call.
            if (!b || b->IsDestroyed() || !otherRef || !o->activeInHierarchy()) continue;
            if (e.trigger) {
                switch (e.phase) {
                case ContactPhase::Enter: engine.Call(*b, "OnTriggerEnter", [&] { b->OnTriggerEnter(other); }); break;
                case ContactPhase::Stay: engine.Call(*b, "OnTriggerStay", [&] { b->OnTriggerStay(other); }); break;
                case ContactPhase::Exit: engine.Call(*b, "OnTriggerExit", [&] { b->OnTriggerExit(other); }); break;
                }
            } else {
                switch (e.phase) {
                case ContactPhase::Enter: engine.Call(*b, "OnCollisionEnter", [&] { b->OnCollisionEnter(collision); }); break;
                case ContactPhase::Stay: engine.Call(*b, "OnCollisionStay", [&] { b->OnCollisionStay(collision); }); break;
                case ContactPhase::Exit: engine.Call(*b, "OnCollisionExit", [&] { b->OnCollisionExit(collision); }); break;
                }
            }
        }
    }
    // Drops the Refs but keeps the memory for the next event. The depth must fall once for each
    // rise, or later deliveries would keep taking new buffers.
    scratch.listeners.clear();
    --depth_;
}

}  // namespace sj
