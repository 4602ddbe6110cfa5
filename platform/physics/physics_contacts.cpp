#include "platform/physics/physics_world_impl.h"

namespace sj {

void PhysicsWorld::Impl::SyncFollowers(BodyRec& b) {
    const btTransform pose = BodyTarget(b);
    for (uint32_t ci : b.colliders) {
        ColliderRec& c = colliders[ci];
        if (!c.inWorld) continue;
        c.object->setWorldTransform(pose * LocalTransform(c));
        c.object->setInterpolationWorldTransform(c.object->getWorldTransform());
        world.updateSingleAabb(c.object.get());
        colliderDirty[ci] = gathers + 1;
    }
}

void PhysicsWorld::Impl::ApplyMoves() {
    for (BodyRec& b : bodies) {
        if (!b.alive || (!b.movePosition && !b.moveRotation)) continue;
        btRigidBody& rb = *b.rb;
        if (b.type == BodyType::Kinematic) {
            btTransform t = b.motion->target;
            if (b.movePosition) t.setOrigin(*b.movePosition);
            if (b.moveRotation) t.setRotation(*b.moveRotation);
            b.motion->target = t;
            b.posed = true;
        } else {
            btTransform t = rb.getWorldTransform();
            if (b.movePosition) t.setOrigin(*b.movePosition);
            if (b.moveRotation) t.setRotation(*b.moveRotation);
            rb.setWorldTransform(t);
            rb.setInterpolationWorldTransform(t);
            rb.activate(true);
        }
        b.movePosition.reset();
        b.moveRotation.reset();
        MarkDirty(b);
        SyncFollowers(b);
    }
}

Vector3 PhysicsWorld::Impl::VelocityOf(int collider) const {
    const int b = colliders[collider].body;
    if (b < 0) return {};
    return FromBt(bodies[b].rb->getLinearVelocity());
}

int PhysicsWorld::Impl::SoleConvexCollider(const btCollisionObject* obj) const {
    int c = obj->getUserIndex2();
    if (c < 0) {
        const BodyRec& body = bodies[obj->getUserIndex()];
        if (body.children.size() != 1) return -1;
        c = int(body.children[0]);
    }
    return colliders[c].shape.type == ShapeType::Mesh ? -1 : c;
}

bool PhysicsWorld::Impl::Holds(const btCollisionObject* obj, const btVector3& point, btScalar depth) {
    const btCollisionShape* shape = obj->getCollisionShape();
    btTransform frame = obj->getWorldTransform();
    if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        if (compound->getNumChildShapes() != 1) return false;
        frame = frame * compound->getChildTransform(0);
        shape = compound->getChildShape(0);
    }
    const btVector3 p = frame.invXform(point);
    switch (shape->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
        const btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
        return std::fabs(p.x()) < half.x() - depth && std::fabs(p.y()) < half.y() - depth &&
               std::fabs(p.z()) < half.z() - depth;
    }
    case SPHERE_SHAPE_PROXYTYPE:
        return p.length() < static_cast<const btSphereShape*>(shape)->getRadius() - depth;
    case CAPSULE_SHAPE_PROXYTYPE: {
        const auto* capsule = static_cast<const btCapsuleShape*>(shape);
        const int axis = capsule->getUpAxis();
        btVector3 off = p;
        off[axis] -= std::clamp(p[axis], -capsule->getHalfHeight(), capsule->getHalfHeight());
        return off.length() < capsule->getRadius() - depth;
    }
    default:
        return false;
    }
}

// Tests one pair of Bullet objects exactly; out becomes its touching collider pairs (reusing
// what it held, so that a pair tested every step allocates nothing).
void PhysicsWorld::Impl::TestPair(btCollisionObject* a, btCollisionObject* b, std::vector<TouchingPair>& out) {
    // Two answers need no exact test: bounds further apart than the contact offset cannot touch,
    // and a trigger pair of which one shape holds the other's centre well inside surely does (a
    // trigger's contacts carry no points). Boxes, spheres and capsules are symmetric about their
    // centre, the middle of their bounds.
    btVector3 loA, hiA, loB, hiB;
    a->getCollisionShape()->getAabb(a->getWorldTransform(), loA, hiA);
    b->getCollisionShape()->getAabb(b->getWorldTransform(), loB, hiB);
    const btVector3 reach(settings.contactOffset, settings.contactOffset, settings.contactOffset);
    if (!TestAabbAgainstAabb2(loA - reach, hiA + reach, loB, hiB)) {
        out.clear();
        return;
    }
    const int soleA = SoleConvexCollider(a), soleB = SoleConvexCollider(b);
    if (soleA >= 0 && soleB >= 0 && (colliders[soleA].trigger || colliders[soleB].trigger)) {
        constexpr btScalar kDeep = 0.05f;
        if (Holds(a, (loB + hiB) * 0.5f, kDeep) || Holds(b, (loA + hiA) * 0.5f, kDeep)) {
            out.clear();
            if (!CollidersMayPair(soleA, soleB)) return;
            const uint32_t lo = std::min(uint32_t(soleA), uint32_t(soleB)), hi = std::max(uint32_t(soleA), uint32_t(soleB));
            out.push_back({IdOf(lo), IdOf(hi), true, {}, VelocityOf(int(hi)) - VelocityOf(int(lo))});
            return;
        }
    }
    collector.hits.clear();
    collector.objA = a;
    collector.m_closestDistanceThreshold = settings.contactOffset;
    world.contactPairTest(a, b, collector);
    size_t n = 0;
    for (const PairCollector::Hit& h : collector.hits) {
        const int ca = ColliderOf(a, h.childA), cb = ColliderOf(b, h.childB);
        if (ca < 0 || cb < 0 || !CollidersMayPair(ca, cb)) continue;
        const bool trigger = colliders[ca].trigger || colliders[cb].trigger;
        if (h.point.separation > (trigger ? 0.0f : settings.contactOffset)) continue;
        const bool lowFirst = uint32_t(ca) < uint32_t(cb);
        const uint32_t lo = lowFirst ? ca : cb, hi = lowFirst ? cb : ca;
        TouchingPair* pair = nullptr;
        for (size_t i = 0; i < n; ++i)
            if (out[i].a.index == lo && out[i].b.index == hi) pair = &out[i];
        if (!pair) {
            if (n == out.size()) out.emplace_back();
            pair = &out[n++];
            pair->a = IdOf(lo);
            pair->b = IdOf(hi);
            pair->trigger = trigger;
            pair->contacts.clear();
            pair->relativeVelocity = VelocityOf(int(hi)) - VelocityOf(int(lo));
        }
        if (!trigger && pair->contacts.size() < 4) {
            ContactPoint p = h.point;
            if (!lowFirst) p.normal = -p.normal;
            pair->contacts.push_back(p);
        }
    }
    out.resize(n);
}

uint64_t PhysicsWorld::Impl::DirtyOf(const btCollisionObject* obj) const {
    if (obj->getUserIndex2() >= 0) return colliderDirty[obj->getUserIndex2()];
    return bodies[obj->getUserIndex()].dirty;
}

uint64_t PhysicsWorld::Impl::PairKey(const btCollisionObject* a, const btCollisionObject* b) {
    return (uint64_t(uint32_t(a->getUserIndex3())) << 32) | uint32_t(b->getUserIndex3());
}

PhysicsWorld::Impl::PairResult& PhysicsWorld::Impl::Result(btCollisionObject* a, btCollisionObject* b) {
    return pairResults[PairKey(a, b)];
}

void PhysicsWorld::Impl::Gather() {
    const uint64_t now = gathers + 1;
    touching.clear();
    btBroadphasePairArray& pairs = world.getPairCache()->getOverlappingPairArray();
    pairSlots.resize(size_t(pairs.size()));
    size_t seen = 0;  // results seen in this gather: all of them leaves nothing to drop
    for (int i = 0; i < pairs.size(); ++i) {
        auto* a = static_cast<btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
        auto* b = static_cast<btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
        PairSlot& slot = pairSlots[size_t(i)];
        const uint64_t key = PairKey(a, b);
        if (!slot.result || slot.key != key) slot = {key, &pairResults[key]};
        PairResult& result = *slot.result;
        // A pair not seen in the last gather is new (the last gather dropped it otherwise).
        if (result.seen != gathers || DirtyOf(a) == now || DirtyOf(b) == now) TestPair(a, b, result.pairs);
        seen += result.seen != now;
        result.seen = now;
        for (const TouchingPair& t : result.pairs) touching.push_back(&t);
    }
    // Bodies the solver moved may now overlap something their old bounds did not: ask the
    // broadphase about just those, instead of a second full pair search. While the broadphase
    // leaf still holds the new bounds, all it touches is paired already (Bullet pairs a leaf as
    // it moves), so there is nothing to ask.
    for (btCollisionObject* a : movedObjects) {
        btVector3 lo, hi;
        a->getCollisionShape()->getAabb(a->getWorldTransform(), lo, hi);
        const auto* proxy = static_cast<const btDbvtProxy*>(a->getBroadphaseHandle());
        if (proxy->leaf && proxy->leaf->volume.Contain(btDbvtVolume::FromMM(lo, hi))) continue;
        near.found.clear();
        broadphase.aabbTest(lo, hi, near);
        for (btCollisionObject* b : near.found) {
            if (b == a || !ObjectsMayPair(a, b)) continue;
            btCollisionObject* first = a->getBroadphaseHandle()->m_uniqueId < b->getBroadphaseHandle()->m_uniqueId ? a : b;
            btCollisionObject* second = first == a ? b : a;
            if (world.getPairCache()->findPair(first->getBroadphaseHandle(), second->getBroadphaseHandle())) continue;
            PairResult& result = Result(first, second);
            if (result.seen == now) continue;
            TestPair(first, second, result.pairs);
            ++seen;
            result.seen = now;
            for (const TouchingPair& t : result.pairs) touching.push_back(&t);
        }
    }
    bool dropped = false;
    for (auto it = pairResults.begin(); seen != pairResults.size() && it != pairResults.end();) {
        if (it->second.seen != now) {
            it = pairResults.erase(it);
            dropped = true;
        } else {
            ++it;
        }
    }
    if (dropped) pairSlots.clear();  // the slots may point at what went
    ++gathers;
}

const std::vector<ContactEvent>& PhysicsWorld::Impl::Step(float dt) {
    Flush();
    ApplyMoves();
    world.stepSimulation(dt, 0, dt);
    // Bodies the solver moved: their shapes are tested again where they now are.
    movedObjects.clear();
    for (BodyRec& b : bodies) {
        const bool wasMoving = b.moved && b.type == BodyType::Dynamic;
        // Kinematic bodies go only where they were placed or moved to.
        b.moved = b.alive && b.type == BodyType::Kinematic && b.posed;
        b.posed = false;
        if (!b.alive || !b.inWorld || b.type != BodyType::Dynamic) continue;
        if (!b.rb->isActive()) {
            // Fallen asleep after its last move: its bounds where it came to rest (Bullet
            // updates only active objects' bounds).
            if (wasMoving) world.updateSingleAabb(b.rb.get());
            continue;
        }
        b.moved = true;
        MarkDirty(b);
        world.updateSingleAabb(b.rb.get());
        SyncFollowers(b);
        if (!b.children.empty()) movedObjects.push_back(b.rb.get());
        for (uint32_t c : b.colliders)
            if (colliders[c].inWorld) movedObjects.push_back(colliders[c].object.get());
    }
    Gather();
    return tracker.Update(touching, hearsStays);
}

}  // namespace sj
