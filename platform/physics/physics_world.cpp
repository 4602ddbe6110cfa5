#include "platform/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <unordered_map>

#include "platform/core/log.h"
#include "platform/physics/contact_tracker.h"

namespace sj {

namespace {

btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(const Quaternion& q) {
    const Quaternion n = q.normalized();
    return {n.x, n.y, n.z, n.w};
}
Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
btTransform ToBt(const Pose& p) { return btTransform(ToBt(p.rotation), ToBt(p.position)); }
Pose FromBt(const btTransform& t) { return {FromBt(t.getOrigin()), FromBt(t.getRotation())}; }

bool Finite(float f) { return std::isfinite(f); }
bool Finite(const Vector3& v) { return Finite(v.x) && Finite(v.y) && Finite(v.z); }
bool Finite(const Quaternion& q) { return Finite(q.x) && Finite(q.y) && Finite(q.z) && Finite(q.w); }

Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float MaxComponent(const Vector3& v) { return std::max(v.x, std::max(v.y, v.z)); }

constexpr float kMinExtent = 1e-3f;

// Shapes without solid colliders still need a body for integration; this one never pairs.
btSphereShape& Placeholder() {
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

}  // namespace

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
        uint64_t dirty = 0;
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
    std::unordered_map<uint64_t, std::vector<TouchingPair>> pairResults, nextPairResults;
    std::vector<TouchingPair> touching;
    std::vector<btCollisionObject*> movedObjects;

    explicit Impl(const PhysicsSettings& s) : settings(s) {
        for (uint32_t& l : layerCollides) l = ~0u;
        filter.impl = this;
        world.getPairCache()->setOverlapFilterCallback(&filter);
        world.setGravity(ToBt(settings.gravity));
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
        for (uint32_t c : b.colliders) colliders[c].dirty = gathers + 1;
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

    // --- shapes ----------------------------------------------------------------------------------

    // The collider's frame relative to its body (or the world), with its centre applied.
    btTransform LocalTransform(const ColliderRec& c) const {
        const Vector3 centre = Vector3::Scale(c.shape.center, c.shape.scale);
        btTransform t = ToBt(c.pose);
        t.setOrigin(t * ToBt(centre));
        return t;
    }

    void BuildShape(ColliderRec& c) {
        if (c.btShape) graveyard.push_back(std::move(c.btShape));
        if (c.meshShape) {
            // The mesh shape's triangle data goes with it.
            graveyard.push_back(std::move(c.meshShape));
        }
        const Shape& s = c.shape;
        const Vector3 scale = Abs(s.scale);
        switch (s.type) {
        case ShapeType::Box: {
            Vector3 half = Vector3::Scale(Abs(s.size), scale) * 0.5f;
            half = {std::max(half.x, kMinExtent), std::max(half.y, kMinExtent), std::max(half.z, kMinExtent)};
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            const float smallest = std::min(half.x, std::min(half.y, half.z));
            box->setMargin(std::min(0.04f, smallest * 0.2f));
            c.btShape = std::move(box);
            break;
        }
        case ShapeType::Sphere:
            c.btShape = std::make_unique<btSphereShape>(std::max(std::fabs(s.radius) * MaxComponent(scale), kMinExtent));
            break;
        case ShapeType::Capsule: {
            const int axis = s.direction < 0 || s.direction > 2 ? 1 : s.direction;
            const float across = axis == 0 ? std::max(scale.y, scale.z)
                                 : axis == 1 ? std::max(scale.x, scale.z)
                                             : std::max(scale.x, scale.y);
            const float radius = std::max(std::fabs(s.radius) * across, kMinExtent);
            const float height = std::fabs(s.height) * scale[axis];
            const float cylinder = std::max(0.0f, height - 2 * radius);
            if (axis == 0) c.btShape = std::make_unique<btCapsuleShapeX>(radius, cylinder);
            else if (axis == 1) c.btShape = std::make_unique<btCapsuleShape>(radius, cylinder);
            else c.btShape = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
            break;
        }
        case ShapeType::Mesh:
            BuildMesh(c, scale);
            break;
        }
        c.shapeDirty = false;
    }

    void BuildMesh(ColliderRec& c, const Vector3& scale) {
        c.meshIndices.clear();
        const TriangleMesh* mesh = c.shape.mesh.get();
        size_t dropped = 0;
        if (mesh) {
            const int count = int(mesh->vertices.size());
            for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
                const int a = mesh->indices[i], b = mesh->indices[i + 1], d = mesh->indices[i + 2];
                if (a < 0 || b < 0 || d < 0 || a >= count || b >= count || d >= count ||
                    !Finite(mesh->vertices[a]) || !Finite(mesh->vertices[b]) || !Finite(mesh->vertices[d])) {
                    ++dropped;
                    continue;
                }
                c.meshIndices.insert(c.meshIndices.end(), {a, b, d});
            }
            if (mesh->indices.size() % 3 != 0) ++dropped;
        }
        if (dropped > 0)
            Log::Warning("MeshCollider: dropped " + std::to_string(dropped) + " malformed triangle(s)");
        if (c.meshIndices.empty()) {
            c.btShape = std::make_unique<btEmptyShape>();
            return;
        }
        // Bullet reads the vertices in place; the shared mesh outlives the shape.
        c.meshData = std::make_unique<btTriangleIndexVertexArray>(
            int(c.meshIndices.size() / 3), c.meshIndices.data(), int(3 * sizeof(int)),
            int(mesh->vertices.size()), const_cast<btScalar*>(&mesh->vertices[0].x), int(sizeof(Vector3)));
        auto bvh = std::make_unique<btBvhTriangleMeshShape>(c.meshData.get(), true);
        if (scale == Vector3::one()) {
            c.btShape = std::move(bvh);
        } else {
            c.btShape = std::make_unique<btScaledBvhTriangleMeshShape>(bvh.get(), ToBt(scale));
            c.meshShape = std::move(bvh);
        }
    }

    // --- structure -------------------------------------------------------------------------------

    bool NeedsOwnObject(const ColliderRec& c) const {
        return c.enabled && (c.body < 0 || c.trigger || c.shape.type == ShapeType::Mesh);
    }

    btTransform BodyTarget(const BodyRec& b) const {
        if (b.type == BodyType::Kinematic) return b.motion->target;
        return b.rb->getWorldTransform();
    }

    void RemoveObject(ColliderRec& c) {
        if (c.object && c.inWorld) world.removeCollisionObject(c.object.get());
        c.inWorld = false;
    }

    void SyncOwnObject(uint32_t index) {
        ColliderRec& c = colliders[index];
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
        c.dirty = gathers + 1;
    }

    void RebuildBody(uint32_t index) {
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
                b.layerBits |= 1u << rec.layer;
            }
        }
        btCollisionShape* shape = &Placeholder();
        if (!b.children.empty()) {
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
        int flags = rb.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
        if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        rb.setCollisionFlags(flags);
        rb.setMotionState(kinematic ? b.motion.get() : nullptr);
        if (kinematic) {
            b.motion->target = rb.getWorldTransform();
            rb.setInterpolationWorldTransform(rb.getWorldTransform());
            rb.setLinearVelocity({0, 0, 0});
            rb.setAngularVelocity({0, 0, 0});
            rb.forceActivationState(DISABLE_DEACTIVATION);
        } else {
            rb.forceActivationState(ACTIVE_TAG);
            rb.setDeactivationTime(0);
        }
        rb.setFlags(b.useGravity ? rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY : rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        const int k = b.constraints;
        rb.setLinearFactor({k & FreezePositionX ? 0.f : 1.f, k & FreezePositionY ? 0.f : 1.f, k & FreezePositionZ ? 0.f : 1.f});
        rb.setAngularFactor({k & FreezeRotationX ? 0.f : 1.f, k & FreezeRotationY ? 0.f : 1.f, k & FreezeRotationZ ? 0.f : 1.f});
        world.addRigidBody(&rb);
        if (!b.useGravity || kinematic) rb.setGravity({0, 0, 0});
        b.inWorld = true;
        b.structureDirty = false;
        MarkDirty(b);
    }

    void Flush() {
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
        graveyard.clear();
        compoundGraveyard.clear();
        anyStructureDirty = false;
    }

    void RefilterAll() {
        for (ColliderRec& c : colliders)
            if (c.alive) MarkStructure(c);
        for (BodyRec& b : bodies)
            if (b.alive) MarkStructure(b);
    }

    // --- stepping --------------------------------------------------------------------------------

    void SyncFollowers(BodyRec& b) {
        const btTransform pose = BodyTarget(b);
        for (uint32_t ci : b.colliders) {
            ColliderRec& c = colliders[ci];
            if (!c.inWorld) continue;
            c.object->setWorldTransform(pose * LocalTransform(c));
            c.object->setInterpolationWorldTransform(c.object->getWorldTransform());
            world.updateSingleAabb(c.object.get());
            c.dirty = gathers + 1;
        }
    }

    void ApplyMoves() {
        for (BodyRec& b : bodies) {
            if (!b.alive || (!b.movePosition && !b.moveRotation)) continue;
            btRigidBody& rb = *b.rb;
            if (b.type == BodyType::Kinematic) {
                btTransform t = b.motion->target;
                if (b.movePosition) t.setOrigin(*b.movePosition);
                if (b.moveRotation) t.setRotation(*b.moveRotation);
                b.motion->target = t;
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
    };

    Vector3 VelocityOf(int collider) const {
        const int b = colliders[collider].body;
        if (b < 0) return {};
        return FromBt(bodies[b].rb->getLinearVelocity());
    }

    // Tests one pair of Bullet objects exactly and appends its touching collider pairs to out.
    void TestPair(btCollisionObject* a, btCollisionObject* b, std::vector<TouchingPair>& out) {
        PairCollector collector;
        collector.objA = a;
        collector.m_closestDistanceThreshold = settings.contactOffset;
        world.contactPairTest(a, b, collector);
        const size_t first = out.size();
        for (const PairCollector::Hit& h : collector.hits) {
            const int ca = ColliderOf(a, h.childA), cb = ColliderOf(b, h.childB);
            if (ca < 0 || cb < 0 || !CollidersMayPair(ca, cb)) continue;
            const bool trigger = colliders[ca].trigger || colliders[cb].trigger;
            if (h.point.separation > (trigger ? 0.0f : settings.contactOffset)) continue;
            const bool lowFirst = uint32_t(ca) < uint32_t(cb);
            const uint32_t lo = lowFirst ? ca : cb, hi = lowFirst ? cb : ca;
            TouchingPair* pair = nullptr;
            for (size_t i = first; i < out.size(); ++i)
                if (out[i].a.index == lo && out[i].b.index == hi) pair = &out[i];
            if (!pair) {
                out.push_back({IdOf(lo), IdOf(hi), trigger, {}, VelocityOf(int(hi)) - VelocityOf(int(lo))});
                pair = &out.back();
            }
            if (!trigger && pair->contacts.size() < 4) {
                ContactPoint p = h.point;
                if (!lowFirst) p.normal = -p.normal;
                pair->contacts.push_back(p);
            }
        }
    }

    uint64_t DirtyOf(const btCollisionObject* obj) const {
        if (obj->getUserIndex2() >= 0) return colliders[obj->getUserIndex2()].dirty;
        return bodies[obj->getUserIndex()].dirty;
    }

    void Gather() {
        const uint64_t now = gathers + 1;
        touching.clear();
        nextPairResults.clear();
        btBroadphasePairArray& pairs = world.getPairCache()->getOverlappingPairArray();
        for (int i = 0; i < pairs.size(); ++i) {
            auto* a = static_cast<btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
            auto* b = static_cast<btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
            const uint64_t key = (uint64_t(uint32_t(a->getUserIndex3())) << 32) | uint32_t(b->getUserIndex3());
            std::vector<TouchingPair>& result = nextPairResults[key];
            const auto previous = pairResults.find(key);
            if (DirtyOf(a) != now && DirtyOf(b) != now && previous != pairResults.end()) {
                result = previous->second;
            } else {
                TestPair(a, b, result);
            }
            touching.insert(touching.end(), result.begin(), result.end());
        }
        // Bodies the solver moved may now overlap something their old bounds did not: ask the
        // broadphase about just those, instead of a second full pair search.
        struct Near : btBroadphaseAabbCallback {
            std::vector<btCollisionObject*> found;
            bool process(const btBroadphaseProxy* proxy) override {
                found.push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
                return true;
            }
        } near;
        for (btCollisionObject* a : movedObjects) {
            near.found.clear();
            btVector3 lo, hi;
            a->getCollisionShape()->getAabb(a->getWorldTransform(), lo, hi);
            broadphase.aabbTest(lo, hi, near);
            for (btCollisionObject* b : near.found) {
                if (b == a || !ObjectsMayPair(a, b)) continue;
                btCollisionObject* first = a->getBroadphaseHandle()->m_uniqueId < b->getBroadphaseHandle()->m_uniqueId ? a : b;
                btCollisionObject* second = first == a ? b : a;
                if (world.getPairCache()->findPair(first->getBroadphaseHandle(), second->getBroadphaseHandle())) continue;
                const uint64_t key = (uint64_t(uint32_t(first->getUserIndex3())) << 32) | uint32_t(second->getUserIndex3());
                if (nextPairResults.count(key)) continue;
                std::vector<TouchingPair>& result = nextPairResults[key];
                TestPair(first, second, result);
                touching.insert(touching.end(), result.begin(), result.end());
            }
        }
        std::swap(pairResults, nextPairResults);
        ++gathers;
    }

    const std::vector<ContactEvent>& Step(float dt) {
        Flush();
        ApplyMoves();
        world.stepSimulation(dt, 0, dt);
        // Bodies the solver moved: their shapes are tested again where they now are.
        movedObjects.clear();
        for (BodyRec& b : bodies) {
            b.moved = false;
            if (!b.alive || !b.inWorld || b.type != BodyType::Dynamic || !b.rb->isActive()) continue;
            b.moved = true;
            MarkDirty(b);
            world.updateSingleAabb(b.rb.get());
            SyncFollowers(b);
            if (!b.children.empty()) movedObjects.push_back(b.rb.get());
            for (uint32_t c : b.colliders)
                if (colliders[c].inWorld) movedObjects.push_back(colliders[c].object.get());
        }
        Gather();
        return tracker.Update(touching);
    }

    // --- queries ---------------------------------------------------------------------------------

    float RayLength(const btVector3& origin, float maxDistance) const {
        if (Finite(maxDistance)) return maxDistance;
        btVector3 lo, hi;
        broadphase.getBroadphaseAabb(lo, hi);
        float far = 0;
        for (int corner = 0; corner < 8; ++corner) {
            const btVector3 p(corner & 1 ? hi.x() : lo.x(), corner & 2 ? hi.y() : lo.y(), corner & 4 ? hi.z() : lo.z());
            far = std::max(far, (p - origin).length());
        }
        return std::min(far + 1.0f, 1e6f);
    }
};

// --- PhysicsWorld -------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings) : impl_(std::make_unique<Impl>(settings)) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    if (!Finite(gravity)) return;
    impl_->settings.gravity = gravity;
    impl_->world.setGravity(ToBt(gravity));
    for (auto& b : impl_->bodies)
        if (b.alive && b.inWorld && (!b.useGravity || b.type == BodyType::Kinematic)) b.rb->setGravity({0, 0, 0});
}
Vector3 PhysicsWorld::Gravity() const { return impl_->settings.gravity; }

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::Warning("IgnoreLayerCollision: layers must be 0 to 31, not " + std::to_string(a) + " and " + std::to_string(b));
        return;
    }
    for (auto [x, y] : {std::pair{a, b}, std::pair{b, a}}) {
        if (ignore) impl_->layerCollides[x] &= ~(1u << y);
        else impl_->layerCollides[x] |= 1u << y;
    }
    impl_->RefilterAll();
}
bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return !(impl_->layerCollides[a] >> b & 1u);
}

// Bodies ------------------------------------------------------------------------------------------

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
    ++b.generation;
    b.type = type;
    b.mass = Finite(mass) && mass > 0 ? mass : 1.0f;
    b.useGravity = true;
    b.constraints = 0;
    b.colliders.clear();
    b.children.clear();
    b.motion = std::make_unique<TargetMotionState>();
    const btTransform t = ToBt(Pose{Finite(pose.position) ? pose.position : Vector3{},
                                    Finite(pose.rotation) ? pose.rotation : Quaternion{}});
    b.motion->target = t;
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

void PhysicsWorld::RemoveBody(BodyId id) {
    Impl& m = *impl_;
    Impl::BodyRec* b = m.Body(id);
    if (!b) return;
    const btTransform pose = b->rb->getWorldTransform();
    for (uint32_t c : std::vector<uint32_t>(b->colliders)) {
        Impl::ColliderRec& rec = m.colliders[c];
        rec.pose = FromBt(pose * ToBt(rec.pose));
        rec.body = -1;
        m.MarkStructure(rec);
    }
    b->colliders.clear();
    b->children.clear();
    if (b->inWorld) m.world.removeRigidBody(b->rb.get());
    b->inWorld = false;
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
    if (auto* b = impl_->Body(id); b && b->type != type) {
        b->type = type;
        impl_->MarkStructure(*b);
        // Attached triggers and meshes change between static-like and body-carried rules.
        for (uint32_t c : b->colliders) impl_->MarkStructure(impl_->colliders[c]);
    }
}
BodyType PhysicsWorld::GetBodyType(BodyId id) const {
    auto* b = impl_->Body(id);
    return b ? b->type : BodyType::Dynamic;
}
void PhysicsWorld::SetMass(BodyId id, float mass) {
    if (auto* b = impl_->Body(id); b && Finite(mass) && mass > 0) {
        b->mass = mass;
        impl_->MarkStructure(*b);
    }
}
float PhysicsWorld::Mass(BodyId id) const {
    auto* b = impl_->Body(id);
    return b ? b->mass : 0.0f;
}
void PhysicsWorld::SetUseGravity(BodyId id, bool useGravity) {
    if (auto* b = impl_->Body(id); b && b->useGravity != useGravity) {
        b->useGravity = useGravity;
        impl_->MarkStructure(*b);
    }
}
bool PhysicsWorld::UseGravity(BodyId id) const {
    auto* b = impl_->Body(id);
    return b && b->useGravity;
}
void PhysicsWorld::SetConstraints(BodyId id, int constraints) {
    if (auto* b = impl_->Body(id); b && b->constraints != constraints) {
        b->constraints = constraints;
        impl_->MarkStructure(*b);
    }
}
int PhysicsWorld::Constraints(BodyId id) const {
    auto* b = impl_->Body(id);
    return b ? b->constraints : 0;
}

Pose PhysicsWorld::BodyPose(BodyId id) const {
    auto* b = impl_->Body(id);
    return b ? FromBt(b->rb->getWorldTransform()) : Pose{};
}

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
    b->movePosition.reset();
    b->moveRotation.reset();
    if (b->type == BodyType::Dynamic) b->rb->activate(true);
    if (b->inWorld) m.world.updateSingleAabb(b->rb.get());
    m.MarkDirty(*b);
    m.SyncFollowers(*b);
}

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
    rb.activate(true);
}

void PhysicsWorld::AddTorque(BodyId id, const Vector3& torque, ForceMode mode) {
    auto* b = impl_->Body(id);
    if (!b || b->type == BodyType::Kinematic || !Finite(torque)) return;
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
        const btVector3 inertia(inv.x() > 0 ? 1 / inv.x() : 0, inv.y() > 0 ? 1 / inv.y() : 0, inv.z() > 0 ? 1 / inv.z() : 0);
        const btMatrix3x3& basis = rb.getWorldTransform().getBasis();
        const btVector3 scaled = basis * (inertia * (basis.transpose() * t));
        if (mode == ForceMode::Acceleration) rb.applyTorque(scaled);
        else rb.applyTorqueImpulse(scaled);
        break;
    }
    }
    rb.activate(true);
}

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
            for (const auto& h : collector.hits) distance = std::min(distance, std::max(0.0f, h.point.separation + kMinExtent));
        }
    }
    if (radius > 0 && distance > radius) return;
    const float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;
    btVector3 from = ToBt(centre);
    from.setY(from.y() - upwardsModifier);
    btVector3 dir = origin - from;
    dir = dir.length2() > 1e-12f ? dir.normalized() : btVector3(0, 1, 0);
    AddForce(id, FromBt(dir) * (force * falloff), mode);
}

bool PhysicsWorld::IsSleeping(BodyId id) const {
    auto* b = impl_->Body(id);
    return b && b->type == BodyType::Dynamic && b->inWorld && !b->rb->isActive();
}
void PhysicsWorld::WakeUp(BodyId id) {
    if (auto* b = impl_->Body(id); b && b->type == BodyType::Dynamic) b->rb->activate(true);
}
bool PhysicsWorld::MovedInLastStep(BodyId id) const {
    auto* b = impl_->Body(id);
    return b && b->moved;
}

// Colliders ---------------------------------------------------------------------------------------

ColliderId PhysicsWorld::AddCollider(const Shape& shape, const Pose& pose, int layer, bool trigger, BodyId body) {
    Impl& m = *impl_;
    uint32_t index;
    if (!m.freeColliders.empty()) {
        index = m.freeColliders.back();
        m.freeColliders.pop_back();
    } else {
        index = uint32_t(m.colliders.size());
        m.colliders.emplace_back();
    }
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
    if (auto* b = m.Body(body)) {
        c.body = int(body.index);
        b->colliders.push_back(index);
    }
    m.MarkStructure(c);
    return {index, c.generation};
}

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
    for (auto& [key, pairs] : m.pairResults)
        pairs.erase(std::remove_if(pairs.begin(), pairs.end(), [&](const TouchingPair& p) { return p.a == id || p.b == id; }),
                    pairs.end());
    return m.tracker.Forget(id);
}

bool PhysicsWorld::IsCollider(ColliderId id) const { return impl_->Collider(id) != nullptr; }

void PhysicsWorld::AttachCollider(ColliderId id, BodyId body, const Pose& offset) {
    Impl& m = *impl_;
    auto* c = m.Collider(id);
    auto* b = m.Body(body);
    if (!c || !b) return;
    if (c->body == int(body.index)) {
        SetColliderPose(id, offset);
        return;
    }
    if (c->body >= 0) {
        auto& list = m.bodies[c->body].colliders;
        list.erase(std::remove(list.begin(), list.end(), id.index), list.end());
        m.MarkStructure(m.bodies[c->body]);
    }
    c->body = int(body.index);
    c->pose = offset;
    b->colliders.push_back(id.index);
    m.MarkStructure(*c);
}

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
    return {uint32_t(c->body), impl_->bodies[c->body].generation};
}

void PhysicsWorld::SetColliderShape(ColliderId id, const Shape& shape) {
    auto* c = impl_->Collider(id);
    if (!c) return;
    const Shape& old = c->shape;
    const bool onlyCentre = old.type == shape.type && old.size == shape.size && old.radius == shape.radius &&
                            old.height == shape.height && old.direction == shape.direction &&
                            old.mesh == shape.mesh && old.scale == shape.scale;
    c->shape = shape;
    if (!Finite(c->shape.center)) c->shape.center = {};
    if (!Finite(c->shape.scale)) c->shape.scale = Vector3::one();
    if (!onlyCentre) c->shapeDirty = true;
    impl_->MarkStructure(*c);
}
const Shape& PhysicsWorld::ColliderShape(ColliderId id) const {
    static const Shape none;
    auto* c = impl_->Collider(id);
    return c ? c->shape : none;
}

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
        c->object->setWorldTransform(c->body >= 0 ? m.BodyTarget(m.bodies[c->body]) * local : local);
        c->object->setInterpolationWorldTransform(c->object->getWorldTransform());
        m.world.updateSingleAabb(c->object.get());
        c->dirty = m.gathers + 1;
    }
}

Pose PhysicsWorld::ColliderWorldPose(ColliderId id) const {
    Impl& m = *impl_;
    auto* c = m.Collider(id);
    if (!c) return {};
    const btTransform local = m.LocalTransform(*c);
    if (c->body < 0) return FromBt(local);
    return FromBt(m.bodies[c->body].rb->getWorldTransform() * local);
}

void PhysicsWorld::SetColliderEnabled(ColliderId id, bool enabled) {
    if (auto* c = impl_->Collider(id); c && c->enabled != enabled) {
        c->enabled = enabled;
        impl_->MarkStructure(*c);
    }
}
bool PhysicsWorld::ColliderEnabled(ColliderId id) const {
    auto* c = impl_->Collider(id);
    return c && c->enabled;
}
void PhysicsWorld::SetColliderTrigger(ColliderId id, bool trigger) {
    if (auto* c = impl_->Collider(id); c && c->trigger != trigger) {
        c->trigger = trigger;
        impl_->MarkStructure(*c);
    }
}
bool PhysicsWorld::ColliderTrigger(ColliderId id) const {
    auto* c = impl_->Collider(id);
    return c && c->trigger;
}
void PhysicsWorld::SetColliderLayer(ColliderId id, int layer) {
    if (layer < 0 || layer > 31) {
        Log::Warning("Collider: layer must be 0 to 31, not " + std::to_string(layer));
        return;
    }
    if (auto* c = impl_->Collider(id); c && c->layer != layer) {
        c->layer = layer;
        impl_->MarkStructure(*c);
    }
}
int PhysicsWorld::ColliderLayer(ColliderId id) const {
    auto* c = impl_->Collider(id);
    return c ? c->layer : 0;
}

// Stepping and queries ----------------------------------------------------------------------------

const std::vector<ContactEvent>& PhysicsWorld::Step(float dt) {
    static const std::vector<ContactEvent> none;
    if (!Finite(dt) || dt <= 0) return none;
    return impl_->Step(dt);
}

std::optional<RayHit> PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                int layerMask, QueryTriggers triggers) const {
    Impl& m = *impl_;
    if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance) || maxDistance <= 0) return std::nullopt;
    const Vector3 dir = direction.normalized();
    if (dir == Vector3::zero()) return std::nullopt;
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
            const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            const int c = impl->ColliderOf(r.m_collisionObject, child);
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
    hit.distance = cb.m_closestHitFraction * length;
    hit.point = origin + dir * hit.distance;
    hit.normal = FromBt(cb.normal.length2() > 0 ? cb.normal.normalized() : cb.normal);
    return hit;
}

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
            if (cp.getDistance() > 0) return 0;
            const bool probeFirst = w0->getCollisionObject() == probe;
            const int c = impl->ColliderOf(probeFirst ? w1->getCollisionObject() : w0->getCollisionObject(),
                                           probeFirst ? i1 : i0);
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
