#pragma once
// The physics world's insides, shared by the files that implement it, one job each:
//   physics_world.cpp      settings, layers and the step
//   physics_bodies.cpp     bodies: mass, gravity, constraints, poses, velocities, forces
//   physics_colliders.cpp  colliders: adding, attaching, shapes, poses, flags
//   physics_shapes.cpp     Bullet shapes from our shapes
//   physics_structure.cpp  the Bullet objects behind bodies and colliders, rebuilt when changed
//   physics_contacts.cpp   moves, the Bullet step and the exact touching pairs behind contacts
//   physics_queries.cpp    ray casts and sphere overlaps
// Only platform/physics includes it: Bullet stays behind physics_world.h.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/physics/contact_tracker.h"
#include "platform/physics/physics_world.h"

namespace sj {

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quaternion& q) {
    const Quaternion n = q.normalized();
    return {n.x, n.y, n.z, n.w};
}
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform ToBt(const Pose& p) { return btTransform(ToBt(p.rotation), ToBt(p.position)); }
inline Pose FromBt(const btTransform& t) { return {FromBt(t.getOrigin()), FromBt(t.getRotation())}; }

inline bool Finite(float f) { return std::isfinite(f); }
inline bool Finite(const Vector3& v) { return Finite(v.x) && Finite(v.y) && Finite(v.z); }
inline bool Finite(const Quaternion& q) { return Finite(q.x) && Finite(q.y) && Finite(q.z) && Finite(q.w); }

inline Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
inline float MaxComponent(const Vector3& v) { return std::max(v.x, std::max(v.y, v.z)); }

inline constexpr float kMinExtent = 1e-3f;

// Shapes without solid colliders still need a body for integration; this one never pairs.
inline btSphereShape& Placeholder() {
    static btSphereShape shape(0.05f);
    return shape;
}

// Kinematic bodies reach their target through the motion state, so Bullet derives their velocity.
struct TargetMotionState : btMotionState {
    btTransform target = btTransform::getIdentity();
    void getWorldTransform(btTransform& t) const override { t = target; }
    void setWorldTransform(const btTransform&) override {}
};

// Only pairs that need a physical response get Bullet's narrowphase; contact events are decided
// separately and exactly.
class ResponseDispatcher : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        if (!a->hasContactResponse() || !b->hasContactResponse()) return false;
        if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) return false;
        return btCollisionDispatcher::needsCollision(a, b);
    }
};

struct PhysicsWorld::Impl {
    struct BodyRec {
        bool alive = false;
        uint32_t generation = 0;
        BodyType type = BodyType::Dynamic;
        float mass = 1;
        bool useGravity = true;
        int constraints = 0;
        std::unique_ptr<TargetMotionState> motion;
        std::unique_ptr<btRigidBody> rb;
        std::unique_ptr<btCompoundShape> compound;
        std::vector<uint32_t> colliders;  // all attached
        std::vector<uint32_t> children;   // compound child index -> collider
        uint32_t layerBits = 0;           // layers of the compound's children
        bool structureDirty = true;
        bool inWorld = false;
        std::optional<btVector3> movePosition;
        std::optional<btQuaternion> moveRotation;
        bool moved = false;
        bool posed = true;  // kinematic: placed or retyped since the last step
        uint64_t dirty = 0;
    };
    struct ColliderRec {
        bool alive = false;
        uint32_t generation = 0;
        Shape shape;
        Pose pose;
        int layer = 0;
        bool trigger = false;
        bool enabled = true;
        int body = -1;
        std::vector<int> meshIndices;
        std::unique_ptr<btTriangleIndexVertexArray> meshData;
        std::unique_ptr<btBvhTriangleMeshShape> meshShape;
        std::unique_ptr<btCollisionShape> btShape;
        std::unique_ptr<btCollisionObject> object;  // static, trigger or mesh: an object of its own
        bool inWorld = false;
        bool structureDirty = true;
        bool shapeDirty = true;
    };

    PhysicsSettings settings;
    btDefaultCollisionConfiguration config;
    ResponseDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

    struct Filter : btOverlapFilterCallback {
        Impl* impl = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            return impl->ObjectsMayPair(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                        static_cast<const btCollisionObject*>(p1->m_clientObject));
        }
    } filter;

    std::vector<BodyRec> bodies;
    std::vector<ColliderRec> colliders;
    std::vector<uint32_t> freeBodies, freeColliders;
    std::vector<std::unique_ptr<btCollisionShape>> graveyard;  // shapes a compound may still point at
    std::vector<std::unique_ptr<btCompoundShape>> compoundGraveyard;
    bool anyStructureDirty = false;
    uint32_t layerCollides[32];
    int nextUid = 1;
    uint64_t gathers = 0;

    ContactTracker tracker;
    // The touching collider pairs of each pair of Bullet objects the broadphase reports, kept
    // while the pair lasts and tested again only when one of its objects moved or changed.
    struct PairResult {
        std::vector<TouchingPair> pairs;
        uint64_t seen = UINT64_MAX;  // the gather that last saw the pair; none yet
    };
    std::unordered_map<uint64_t, PairResult> pairResults;
    // The result of each entry of Bullet's pair array as of the last gather, by position, to
    // spare the lookup; good while no result was dropped (the key tells if the entry is the same).
    struct PairSlot {
        uint64_t key = 0;
        PairResult* result = nullptr;
    };
    std::vector<PairSlot> pairSlots;
    std::vector<const TouchingPair*> touching;  // into pairResults, until the next gather
    std::vector<char> hearsStays;               // by collider index
    // The gather after which each collider is tested again (by collider index): apart from the
    // records, as every gather reads it for both sides of every pair.
    std::vector<uint64_t> colliderDirty;
    std::vector<btCollisionObject*> movedObjects;

    explicit Impl(const PhysicsSettings& s) : settings(s) {
        for (uint32_t& l : layerCollides) l = ~0u;
        filter.impl = this;
        world.getPairCache()->setOverlapFilterCallback(&filter);
        world.setGravity(ToBt(settings.gravity));
        // Bounds of objects at rest stay as they are; whatever moves one updates its bounds.
        world.setForceUpdateAllAabbs(false);
    }

    ~Impl() {
        for (ColliderRec& c : colliders)
            if (c.object && c.inWorld) world.removeCollisionObject(c.object.get());
        for (BodyRec& b : bodies)
            if (b.rb && b.inWorld) world.removeRigidBody(b.rb.get());
    }

    // --- lookups ---------------------------------------------------------------------------------

    BodyRec* Body(BodyId id) {
        if (id.index >= bodies.size()) return nullptr;
        BodyRec& b = bodies[id.index];
        return b.alive && b.generation == id.generation ? &b : nullptr;
    }
    ColliderRec* Collider(ColliderId id) {
        if (id.index >= colliders.size()) return nullptr;
        ColliderRec& c = colliders[id.index];
        return c.alive && c.generation == id.generation ? &c : nullptr;
    }
    ColliderId IdOf(uint32_t index) const { return {index, colliders[index].generation}; }
    BodyRec* Record(BodyId id) { return Body(id); }
    ColliderRec* Record(ColliderId id) { return Collider(id); }

    // The set/get-by-id pairs of bodies and colliders. A setter changes a field of a live record
    // and marks the record's structure for rebuilding; true when it changed anything.
    template <class Id, class Rec, class T>
    bool SetField(Id id, T Rec::*field, const T& value) {
        Rec* r = Record(id);
        if (!r || r->*field == value) return false;
        r->*field = value;
        MarkStructure(*r);
        return true;
    }
    // The field of a live record, or `none` for an id that has none.
    template <class Id, class Rec, class T>
    T GetField(Id id, T Rec::*field, const T& none) {
        const Rec* r = Record(id);
        return r ? r->*field : none;
    }

    // The collider behind a Bullet object and, for a body, its compound child.
    int ColliderOf(const btCollisionObject* obj, int childIndex) const {
        if (obj->getUserIndex2() >= 0) return obj->getUserIndex2();
        const int b = obj->getUserIndex();
        if (b < 0) return -1;
        const BodyRec& body = bodies[b];
        if (body.children.size() == 1) return int(body.children[0]);
        if (childIndex < 0 || childIndex >= int(body.children.size())) return -1;
        return int(body.children[childIndex]);
    }

    bool LayersMeet(uint32_t bitsA, uint32_t bitsB) const {
        for (int l = 0; l < 32; ++l)
            if ((bitsA >> l & 1u) && (layerCollides[l] & bitsB)) return true;
        return false;
    }
    bool HasBody(int collider) const { return colliders[collider].body >= 0; }
    bool OnDynamicBody(int collider) const {
        const int b = colliders[collider].body;
        return b >= 0 && bodies[b].type == BodyType::Dynamic;
    }

    // Whether two colliders report to each other at all.
    bool CollidersMayPair(int a, int b) const {
        const ColliderRec& ca = colliders[a];
        const ColliderRec& cb = colliders[b];
        if (ca.body >= 0 && ca.body == cb.body) return false;
        if (!(layerCollides[ca.layer] >> cb.layer & 1u)) return false;
        if (ca.trigger || cb.trigger) return HasBody(a) || HasBody(b);
        return OnDynamicBody(a) || OnDynamicBody(b);
    }

    bool ObjectsMayPair(const btCollisionObject* a, const btCollisionObject* b) const {
        const int ba = a->getUserIndex(), bb = b->getUserIndex();
        if (ba >= 0 && ba == bb) return false;
        const int ca = a->getUserIndex2(), cb = b->getUserIndex2();
        if (ca >= 0 && cb >= 0) return CollidersMayPair(ca, cb);
        // At least one side is a body's compound of solid colliders.
        if (ca < 0 && bodies[ba].children.empty()) return false;
        if (cb < 0 && bodies[bb].children.empty()) return false;
        const uint32_t bitsA = ca >= 0 ? 1u << colliders[ca].layer : bodies[ba].layerBits;
        const uint32_t bitsB = cb >= 0 ? 1u << colliders[cb].layer : bodies[bb].layerBits;
        if (!LayersMeet(bitsA, bitsB)) return false;
        const bool triggerA = ca >= 0 && colliders[ca].trigger;
        const bool triggerB = cb >= 0 && colliders[cb].trigger;
        if (triggerA || triggerB) return true;  // the compound side has a body
        const bool dynA = ca >= 0 ? OnDynamicBody(ca) : bodies[ba].type == BodyType::Dynamic;
        const bool dynB = cb >= 0 ? OnDynamicBody(cb) : bodies[bb].type == BodyType::Dynamic;
        return dynA || dynB;
    }

    bool QueryableCollider(int c, int layerMask, bool triggers) const {
        const ColliderRec& rec = colliders[c];
        return rec.alive && rec.enabled && (layerMask >> rec.layer & 1) && (triggers || !rec.trigger);
    }
    bool QueryableObject(const btCollisionObject* obj, int layerMask, bool triggers) const {
        if (obj->getUserIndex2() >= 0) return QueryableCollider(obj->getUserIndex2(), layerMask, triggers);
        const int b = obj->getUserIndex();
        if (b < 0) return false;
        for (uint32_t c : bodies[b].children)
            if (QueryableCollider(int(c), layerMask, triggers)) return true;
        return false;
    }

    void MarkDirty(BodyRec& b) {
        b.dirty = gathers + 1;
        for (uint32_t c : b.colliders) colliderDirty[c] = gathers + 1;
    }
    void MarkStructure(BodyRec& b) {
        b.structureDirty = true;
        anyStructureDirty = true;
    }
    void MarkStructure(ColliderRec& c) {
        c.structureDirty = true;
        anyStructureDirty = true;
        if (c.body >= 0) MarkStructure(bodies[c.body]);
    }

    // --- shapes (physics_shapes.cpp) -------------------------------------------------------------
    // The collider's frame relative to its body (or the world), with its centre applied.
    btTransform LocalTransform(const ColliderRec& c) const;
    void BuildShape(ColliderRec& c);
    void BuildMesh(ColliderRec& c, const Vector3& scale);

    // --- structure (physics_structure.cpp) -------------------------------------------------------
    bool NeedsOwnObject(const ColliderRec& c) const;
    btTransform BodyTarget(const BodyRec& b) const;
    void RemoveObject(ColliderRec& c);
    void SyncOwnObject(uint32_t index);
    void RebuildBody(uint32_t index);
    void Flush();
    void RefilterAll();

    // --- stepping (physics_contacts.cpp) ---------------------------------------------------------
    struct PairCollector : btCollisionWorld::ContactResultCallback {
        const btCollisionObject* objA = nullptr;
        struct Hit {
            int childA, childB;
            ContactPoint point;
        };
        std::vector<Hit> hits;
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                                 const btCollisionObjectWrapper*, int, int i1) override {
            const bool swapped = w0->getCollisionObject() != objA;
            Hit h;
            h.childA = swapped ? i1 : i0;
            h.childB = swapped ? i0 : i1;
            // Bullet's normal lies on w1 and points towards w0.
            const btVector3 n = swapped ? -cp.m_normalWorldOnB : cp.m_normalWorldOnB;
            h.point.normal = FromBt(n);
            h.point.point = FromBt(swapped ? cp.m_positionWorldOnA : cp.m_positionWorldOnB);
            h.point.separation = cp.getDistance();
            hits.push_back(h);
            return 0;
        }
    } collector;
    struct NearCollector : btBroadphaseAabbCallback {
        std::vector<btCollisionObject*> found;
        bool process(const btBroadphaseProxy* proxy) override {
            found.push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
            return true;
        }
    } near;
    void SyncFollowers(BodyRec& b);
    void ApplyMoves();
    Vector3 VelocityOf(int collider) const;
    // The one convex collider behind a Bullet object, or -1 (several, or a mesh).
    int SoleConvexCollider(const btCollisionObject* obj) const;
    // Whether the object's sole convex shape holds the point deeper than `depth`.
    static bool Holds(const btCollisionObject* obj, const btVector3& point, btScalar depth);
    // Tests one pair of Bullet objects exactly; out becomes its touching collider pairs.
    void TestPair(btCollisionObject* a, btCollisionObject* b, std::vector<TouchingPair>& out);
    static uint64_t PairKey(const btCollisionObject* a, const btCollisionObject* b);
    PairResult& Result(btCollisionObject* a, btCollisionObject* b);
    uint64_t DirtyOf(const btCollisionObject* obj) const;
    void Gather();
    const std::vector<ContactEvent>& Step(float dt);

    // --- queries (physics_queries.cpp) -----------------------------------------------------------
    float RayLength(const btVector3& origin, float maxDistance) const;
};

}  // namespace sj
