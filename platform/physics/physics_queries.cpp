/*
 * Answers ray casts and sphere overlaps from the Bullet world and turns Bullet's hits back into
 * collider ids. Both queries turn away unusable input first, then flush pending structure changes
 * so that Bullet tests the current shapes. Filtering happens twice: by object before the exact
 * test, and by collider once a hit names the child, because one body's compound can hold colliders
 * with different layers. The methods are const, yet Flush may rebuild parts of the world behind
 * impl_.
 */
#include "platform/physics/physics_world_impl.h"

namespace sj {

// Bullet casts a segment, so an infinite distance needs an end point. This takes the farthest
// corner of the broadphase bounds plus 1, capped at 1e6. From the middle of a box reaching from
// -10 to 10 on each axis that is about 17.3 + 1 = 18.3. A finite distance is returned as it is,
// without the cap.
float PhysicsWorld::Impl::RayLength(const btVector3& origin, float maxDistance) const {
    if (Finite(maxDistance)) return maxDistance;
    btVector3 lo, hi;
    broadphase.getBroadphaseAabb(lo, hi);
    float far = 0;
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of corner pick high or low for x, y and z: corner 5 is binary 101, giving
        // hi.x, lo.y, hi.z.
        const btVector3 p(corner & 1 ? hi.x() : lo.x(), corner & 2 ? hi.y() : lo.y(), corner & 4 ? hi.z() : lo.z());
        far = std::max(far, (p - origin).length());
    }
    return std::min(far + 1.0f, 1e6f);
}

std::optional<RayHit> PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                int layerMask, QueryTriggers triggers) const {
    Impl& m = *impl_;
    // Infinity is let through for RayLength to handle. NaN needs its own test because it compares
    // false with <= 0.
    if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance) || maxDistance <= 0) return std::nullopt;
    const Vector3 dir = direction.normalized();
    if (dir == Vector3::zero()) return std::nullopt;
    // Must come before RayLength, which reads the broadphase bounds.
    m.Flush();
    const btVector3 from = ToBt(origin);
    const float length = m.RayLength(from, maxDistance);
    const btVector3 to = from + ToBt(dir) * length;

    struct Callback : btCollisionWorld::RayResultCallback {
        const Impl* impl;
        int mask;
        bool triggers;
        int hit = -1;
        btVector3 normal;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return impl->QueryableObject(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            // For a compound, Bullet puts the child's index in m_triangleIndex. Without shape info
            // there is no child to name, hence -1.
            const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            const int c = impl->ColliderOf(r.m_collisionObject, child);
            // Returning the old fraction leaves the ray at its present length, so a rejected
            // collider does not hide one behind it.
            if (c < 0 || !impl->QueryableCollider(c, mask, triggers) || r.m_hitFraction > m_closestHitFraction)
                return m_closestHitFraction;
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            hit = c;
            normal = normalInWorldSpace ? r.m_hitNormalLocal
                                        : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            return r.m_hitFraction;
        }
    } cb;
    cb.impl = &m;
    cb.mask = layerMask;
    cb.triggers = triggers == QueryTriggers::Collide;
    m.world.rayTest(from, to, cb);
    if (cb.hit < 0) return std::nullopt;
    RayHit hit;
    hit.collider = m.IdOf(uint32_t(cb.hit));
    // The fraction is of the whole segment and dir has unit length: 0.25 of a length of 20 is a
    // distance of 5.
    hit.distance = cb.m_closestHitFraction * length;
    hit.point = origin + dir * hit.distance;
    // A zero normal is passed on unchanged, since normalising it would divide by zero.
    hit.normal = FromBt(cb.normal.length2() > 0 ? cb.normal.normalized() : cb.normal);
    return hit;
}

// Tests a temporary sphere object that is never added to the world. A radius of 0 is valid and is
// raised to kMinExtent. The result is sorted by collider index, so it does not depend on the order
// in which Bullet reports contacts.
std::vector<ColliderId> PhysicsWorld::OverlapSphere(const Vector3& centre, float radius, int layerMask,
                                                    QueryTriggers triggers) const {
    Impl& m = *impl_;
    if (!Finite(centre) || !Finite(radius) || radius < 0) return {};
    m.Flush();
    btSphereShape sphere(std::max(radius, kMinExtent));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));

    struct Callback : btCollisionWorld::ContactResultCallback {
        const Impl* impl;
        const btCollisionObject* probe;
        int mask;
        bool triggers;
        std::vector<int> found;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return impl->QueryableObject(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                                 const btCollisionObjectWrapper* w1, int, int i1) override {
            // Bullet also reports points where the shapes are close but still apart; those have a
            // positive distance and are no overlap.
            if (cp.getDistance() > 0) return 0;
            // The probe can be on either side of the pair, so the other side's object and child
            // index are picked together.
            const bool probeFirst = w0->getCollisionObject() == probe;
            const int c = impl->ColliderOf(probeFirst ? w1->getCollisionObject() : w0->getCollisionObject(),
                                           probeFirst ? i1 : i0);
            // One collider can give several contact points, but is listed once.
            if (c >= 0 && impl->QueryableCollider(c, mask, triggers) &&
                std::find(found.begin(), found.end(), c) == found.end())
                found.push_back(c);
            return 0;
        }
    } cb;
    cb.impl = &m;
    cb.probe = &probe;
    cb.mask = layerMask;
    cb.triggers = triggers == QueryTriggers::Collide;
    m.world.contactTest(&probe, cb);
    std::sort(cb.found.begin(), cb.found.end());
    std::vector<ColliderId> out;
    out.reserve(cb.found.size());
    for (int c : cb.found) out.push_back(m.IdOf(uint32_t(c)));
    return out;
}

}  // namespace sj
