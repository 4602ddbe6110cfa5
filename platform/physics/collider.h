#pragma once
// Collider: the base of the box, sphere, capsule and mesh colliders. Its fields may be changed
// at any time (isTrigger, center, sizes, enabled); the physics step picks the change up.
// A collider on an object with a Rigidbody, or below one, moves with that body.
#include <cstdint>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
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
    // Whether LocalShape would give s, scale aside: the step asks every collider each time,
    // and comparing the fields is cheaper than making a shape.
    virtual bool ShapeIs(const Shape& s) const = 0;

private:
    friend class PhysicsSystem;
    ColliderId id_;
    // The attached body, found again only when a body was enabled or disabled anywhere, or
    // the transform changed in a way that may have changed its line of parents.
    static void BodiesChanged();
    static std::uint64_t BodiesEpoch();
    mutable Ref<Rigidbody> body_;
    mutable std::uint64_t bodyStamp_ = ~std::uint64_t(0), bodyEpoch_ = 0;
    mutable const Transform* bodyParent_ = nullptr;  // the parent when found
    mutable int bodyDepth_ = -1;                     // 0 on this object, 1 on the parent, -1 none
    // Who hears this collider's contacts: the behaviours with contact callbacks on its object
    // [0] and on its body's object [1] when that is another, found again when the objects
    // differ or gain a component.
    Ref<GameObject> hearingObject_[2];
    std::uint64_t hearingStamp_[2] = {0, 0};
    std::vector<Ref<Behaviour>> listeners_[2];
    unsigned heard_ = 0;  // the ContactCallback bits of them all
};

}  // namespace sj
