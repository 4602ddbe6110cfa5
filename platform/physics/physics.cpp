/*
 * Forwards static queries and settings to the world of the current PhysicsSystem. Without a
 * current system, queries find nothing, setters do nothing and getters return defaults. Each query
 * first syncs the system, then asks the world, and turns the collider ids it gets back into
 * Collider pointers with ColliderOf.
 */
#include "platform/physics/physics.h"

#include "platform/physics/physics_system.h"

namespace sj {

namespace {
// UseGlobal is resolved at each query, so a change of the setting affects the next one.
QueryTriggers Triggers(const PhysicsSystem& sys, QueryTriggerInteraction q) {
    if (q == QueryTriggerInteraction::UseGlobal) return sys.queriesHitTriggers ? QueryTriggers::Collide : QueryTriggers::Ignore;
    return q == QueryTriggerInteraction::Collide ? QueryTriggers::Collide : QueryTriggers::Ignore;
}
}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    PhysicsSystem* sys = PhysicsSystem::Current();
    if (!sys) return false;
    // The world is asked only after Sync, so that the answer reflects the state it brings in.
    sys->Sync();
    const auto found = sys->world().Raycast(origin, direction, maxDistance, layerMask, Triggers(*sys, triggers));
    Collider* c = found ? sys->ColliderOf(found->collider) : nullptr;
    // An id that no longer resolves to a component counts as a miss. On a false return hit keeps
    // its old contents.
    if (!c) return false;
    hit.collider = c;
    hit.transform = &c->transform();
    hit.rigidbody = c->attachedRigidbody();
    hit.point = found->point;
    hit.normal = found->normal;
    hit.distance = found->distance;
    return true;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& centre, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    PhysicsSystem* sys = PhysicsSystem::Current();
    if (!sys) return {};
    sys->Sync();
    std::vector<Collider*> out;
    for (ColliderId id : sys->world().OverlapSphere(centre, radius, layerMask, Triggers(*sys, triggers)))
        if (Collider* c = sys->ColliderOf(id)) out.push_back(c);
    return out;
}

// Without a current system the setting is lost, not kept for a later one; SetGravity and
// SetQueriesHitTriggers do the same.
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (PhysicsSystem* sys = PhysicsSystem::Current()) sys->world().IgnoreLayerCollision(a, b, ignore);
}
bool Physics::GetIgnoreLayerCollision(int a, int b) {
    PhysicsSystem* sys = PhysicsSystem::Current();
    return sys && sys->world().GetIgnoreLayerCollision(a, b);
}
Vector3 Physics::gravity() {
    PhysicsSystem* sys = PhysicsSystem::Current();
    // Without a system the answer is 9.81 downwards, not zero.
    return sys ? sys->world().Gravity() : Vector3{0, -9.81f, 0};
}
void Physics::SetGravity(const Vector3& g) {
    if (PhysicsSystem* sys = PhysicsSystem::Current()) sys->world().SetGravity(g);
}
bool Physics::queriesHitTriggers() {
    PhysicsSystem* sys = PhysicsSystem::Current();
    return !sys || sys->queriesHitTriggers;
}
void Physics::SetQueriesHitTriggers(bool hit) {
    if (PhysicsSystem* sys = PhysicsSystem::Current()) sys->queriesHitTriggers = hit;
}

}  // namespace sj
