#pragma once
// The physics world on plain data, backed by Bullet: rigid bodies, colliders (solid or trigger),
// layers with a collision matrix, fixed steps, exact contact enter/stay/exit per collider pair,
// ray casts, sphere overlaps and explosion force. The components (Rigidbody, the colliders) drive
// it; tests and benchmarks may use it directly. Bullet stays behind this header.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/math.h"

namespace sj {

struct TriangleMesh {
    std::vector<Vector3> vertices;
    std::vector<int> indices;  // three a triangle
};

enum class ShapeType { Box, Sphere, Capsule, Mesh };

// A collider's shape in its own frame, before its object's scale.
struct Shape {
    ShapeType type = ShapeType::Box;
    Vector3 center;             // offset in the collider's frame
    Vector3 size{1, 1, 1};      // box
    float radius = 0.5f;        // sphere, capsule
    float height = 2.0f;        // capsule, end to end
    int direction = 1;          // capsule axis: 0 x, 1 y, 2 z
    std::shared_ptr<const TriangleMesh> mesh;
    Vector3 scale{1, 1, 1};     // the collider object's world scale
};

struct Pose {
    Vector3 position;
    Quaternion rotation;
};

enum class BodyType { Dynamic, Kinematic };
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };
enum class QueryTriggers { Ignore, Collide };

// Freeze flags, as bits.
enum RigidbodyConstraints : int {
    FreezeNone = 0,
    FreezePositionX = 1 << 1, FreezePositionY = 1 << 2, FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4, FreezeRotationY = 1 << 5, FreezeRotationZ = 1 << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

struct BodyId {
    uint32_t index = UINT32_MAX;
    uint32_t generation = 0;
    bool valid() const { return index != UINT32_MAX; }
    bool operator==(const BodyId&) const = default;
};
struct ColliderId {
    uint32_t index = UINT32_MAX;
    uint32_t generation = 0;
    bool valid() const { return index != UINT32_MAX; }
    bool operator==(const ColliderId&) const = default;
};

struct ContactPoint {
    Vector3 point;
    Vector3 normal;    // from b's surface towards a
    float separation;  // negative while the shapes overlap
};

enum class ContactPhase { Enter, Stay, Exit };

struct ContactEvent {
    ContactPhase phase = ContactPhase::Enter;
    bool trigger = false;
    ColliderId a, b;
    std::vector<ContactPoint> contacts;  // collisions only
    Vector3 relativeVelocity;            // velocity of b relative to a
};

struct RayHit {
    ColliderId collider;
    Vector3 point;
    Vector3 normal;
    float distance = 0;
};

struct PhysicsSettings {
    Vector3 gravity{0, -9.81f, 0};
    // Solid shapes closer than this count as touching (keeps resting contacts from flickering).
    float contactOffset = 0.01f;
};

// Layers 2 ("Ignore Raycast") is left out of ray casts unless asked for.
inline constexpr int kAllLayers = ~0;
inline constexpr int kDefaultRaycastLayers = ~(1 << 2);

class PhysicsWorld {
public:
    explicit PhysicsWorld(const PhysicsSettings& settings = {});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // World settings.
    void SetGravity(const Vector3& gravity);
    Vector3 Gravity() const;
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    // Bodies. A body carries the colliders attached to it; a collider without one is static.
    BodyId AddBody(const Pose& pose, BodyType type, float mass);
    void RemoveBody(BodyId body);  // its colliders stay, as static colliders where they are
    bool IsBody(BodyId body) const;
    void SetBodyType(BodyId body, BodyType type);
    BodyType GetBodyType(BodyId body) const;
    void SetMass(BodyId body, float mass);
    float Mass(BodyId body) const;
    void SetUseGravity(BodyId body, bool useGravity);
    bool UseGravity(BodyId body) const;
    void SetConstraints(BodyId body, int constraints);
    int Constraints(BodyId body) const;
    Pose BodyPose(BodyId body) const;
    void SetBodyPose(BodyId body, const Pose& pose);  // a teleport: velocity is kept
    // Moves in the next step; the last request of a step wins.
    void MovePosition(BodyId body, const Vector3& position);
    void MoveRotation(BodyId body, const Quaternion& rotation);
    Vector3 Velocity(BodyId body) const;
    void SetVelocity(BodyId body, const Vector3& velocity);
    Vector3 AngularVelocity(BodyId body) const;  // degrees per second
    void SetAngularVelocity(BodyId body, const Vector3& degreesPerSecond);
    void AddForce(BodyId body, const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(BodyId body, const Vector3& torque, ForceMode mode = ForceMode::Force);
    // Pushes away from centre, falling off linearly to nothing at radius (radius 0: no falloff).
    void AddExplosionForce(BodyId body, float force, const Vector3& centre, float radius,
                           float upwardsModifier = 0, ForceMode mode = ForceMode::Force);
    bool IsSleeping(BodyId body) const;
    void WakeUp(BodyId body);
    // True when the last step may have changed the body's pose (for writing poses back): a
    // dynamic body awake, a kinematic one placed, retyped or moved since the step before.
    bool MovedInLastStep(BodyId body) const;

    // Colliders. pose is the offset from the body when attached, else the world pose.
    ColliderId AddCollider(const Shape& shape, const Pose& pose, int layer, bool trigger,
                           BodyId body = {});
    // Removes at once; returns the exits of the pairs it was touching, to deliver now.
    std::vector<ContactEvent> RemoveCollider(ColliderId collider);
    bool IsCollider(ColliderId collider) const;
    void AttachCollider(ColliderId collider, BodyId body, const Pose& offset);
    void DetachCollider(ColliderId collider, const Pose& worldPose);
    BodyId ColliderBody(ColliderId collider) const;
    void SetColliderShape(ColliderId collider, const Shape& shape);
    const Shape& ColliderShape(ColliderId collider) const;
    void SetColliderPose(ColliderId collider, const Pose& pose);
    Pose ColliderWorldPose(ColliderId collider) const;
    void SetColliderEnabled(ColliderId collider, bool enabled);
    bool ColliderEnabled(ColliderId collider) const;
    void SetColliderTrigger(ColliderId collider, bool trigger);
    bool ColliderTrigger(ColliderId collider) const;
    void SetColliderLayer(ColliderId collider, int layer);
    int ColliderLayer(ColliderId collider) const;

    // Whether anything hears the stays of this collider's contacts (true unless told): a pair
    // neither side of which hears them gives no stay events. Enters and exits come as ever.
    void SetColliderHearsStays(ColliderId collider, bool hears);

    // One fixed step; returns the contact events it produced (exits, then enters, then stays).
    const std::vector<ContactEvent>& Step(float dt);
    // Every stay of the last step, heard or not, in the order of Step's (for a listener that
    // appears while the step's events are delivered). Valid until the next step.
    const std::vector<ContactEvent>& AllStays();

    // Queries. maxDistance may be infinite.
    std::optional<RayHit> Raycast(const Vector3& origin, const Vector3& direction,
                                      float maxDistance, int layerMask = kDefaultRaycastLayers,
                                      QueryTriggers triggers = QueryTriggers::Collide) const;
    std::vector<ColliderId> OverlapSphere(const Vector3& centre, float radius, int layerMask = kAllLayers,
                                          QueryTriggers triggers = QueryTriggers::Collide) const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace sj
