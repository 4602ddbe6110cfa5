#pragma once
// The engine's physics: owns the world, and in each fixed step pushes transforms and component
// fields into it, steps it, writes moved bodies back and delivers the step's contacts.
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/system_access.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace sj {

class PhysicsSystem : public EngineSystem, public SystemOf<PhysicsSystem> {
public:
    // The engine's physics system, added on first use.
    static PhysicsSystem* Current();  // null without a running engine

    PhysicsWorld& world() { return world_; }
    bool queriesHitTriggers = true;

    void FixedStep(float dt) override;
    void SceneUnloading() override;
    void SceneLoaded() override;

    // Pushes every change of transforms and fields into the world (the step and queries do).
    void Sync();
    Collider* ColliderOf(ColliderId id) const;

    // For the components.
    void Enable(Collider& c);
    void Disable(Collider& c);
    void Remove(Collider& c);
    void Enable(Rigidbody& rb);
    void Disable(Rigidbody& rb);

private:
    Rigidbody* BodyFor(const Collider& c) const;
    Pose OffsetFrom(const Rigidbody& rb, const Collider& c) const;
    // The collider's listeners, brought up to date with its objects (see Collider::listeners_).
    unsigned Hearing(Collider& c);
    // Tells the world whose stays nobody hears, when objects gained components or parents or
    // bodies came or went since it was last told.
    void TellStays();
    void DeliverStep(const std::vector<ContactEvent>& events);
    void Deliver(const ContactEvent& e);
    void DeliverTo(Collider& self, Collider& other, const ContactEvent& e, bool selfIsA);

    PhysicsWorld world_;
    std::vector<Ref<Collider>> colliders_;  // by collider index
    std::vector<Ref<Rigidbody>> bodies_;    // by body index
    bool quiet_ = false;                    // no deliveries while a scene goes
    // What the world was last told of stays as of: the structure stamp, the bodies' epoch.
    std::uint64_t staysStructure_ = ~std::uint64_t(0), staysEpoch_ = 0;
    // Syncs counted, and the newest transform stamp at the last: while no transform has changed,
    // what the last sync looked at needs no second look at its transform.
    std::uint64_t syncs_ = 1, syncedTransforms_ = ~std::uint64_t(0);
    // The bodies and colliders in the world as of the step's sync; good until game code runs.
    std::vector<Rigidbody*> liveBodies_;
    struct LiveCollider {
        Collider* collider;
        uint32_t index;
    };
    std::vector<LiveCollider> liveColliders_;
    // What the world was last told of each collider, by collider index, to notice changes of
    // fields and transforms: kept together here, as every step compares every collider with it.
    struct Pushed {
        std::uint64_t syncedStamp = 0;  // the transform's change stamp when the pose and scale were pushed
        std::uint64_t syncedAt = 0;     // the sync that last looked at it
        std::uint64_t syncedEpoch = 0;  // the bodies' epoch when body was last checked
        BodyId body;
        bool trigger = false;
        int layer = 0;
        Pose pose;
        Shape shape;
    };
    std::vector<Pushed> pushed_;
    // What one delivery needs, kept between steps so that delivering allocates nothing; one a
    // level, as a callback may end a contact that is delivered at once.
    struct Scratch {
        std::vector<Ref<Behaviour>> listeners;
        std::vector<Ref<Behaviour>> elsewhere;  // an object the collider no longer reports to
        Collision collision;
    };
    std::vector<std::unique_ptr<Scratch>> scratch_;
    size_t depth_ = 0;
};

}  // namespace sj
