#pragma once
// Collider: the base of the box, sphere, capsule and mesh colliders. Its fields may be changed
// at any time (isTrigger, center, sizes, enabled); the physics step picks the change up.
// A collider on an object with a Rigidbody, or below one, moves with that body.
#include "platform/core/behaviour.h"
#include "platform/physics/physics_world.h"

namespace sj {

class Rigidbody;

class Collider : public Behaviour {
public:
    bool isTrigger = false;
    Vector3 center;  // in the object's own frame

    // The rigid body this collider moves with: on its object or the nearest parent.
    Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // The shape in the object's frame, without its scale.
    virtual Shape LocalShape() const = 0;

private:
    friend class PhysicsSystem;
    ColliderId id_;
    // What the physics world was last told, to notice changes of fields and transforms.
    Shape pushedShape_;
    bool pushedTrigger_ = false;
    int pushedLayer_ = 0;
    Pose pushedPose_;
    std::uint64_t syncedStamp_ = 0;  // the transform's change stamp when the pose and scale were pushed
    BodyId pushedBody_;
};

}  // namespace sj
