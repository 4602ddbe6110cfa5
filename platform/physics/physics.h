#pragma once
// The physics module's table of contents and its queries. Components: Rigidbody (rigidbody.h),
// BoxCollider, SphereCollider, CapsuleCollider, MeshCollider (their headers, base collider.h).
// Behaviours hear of contacts through OnCollisionEnter/Stay/Exit(const Collision&) and
// OnTriggerEnter/Stay/Exit(Collider&) (collision.h). Everything runs in the fixed step.
#include <cmath>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"

namespace sj {

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

class Physics {
public:
    static constexpr int AllLayers = kAllLayers;
    static constexpr int DefaultRaycastLayers = kDefaultRaycastLayers;
    static constexpr int IgnoreRaycastLayer = 1 << 2;

    // The first collider along the ray, if any within maxDistance.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = INFINITY, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = INFINITY,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider whose shape overlaps the sphere.
    static std::vector<Collider*> OverlapSphere(const Vector3& centre, float radius, int layerMask = AllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    static Vector3 gravity();
    static void SetGravity(const Vector3& g);
    // What UseGlobal means for triggers; true unless set.
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
};

}  // namespace sj
