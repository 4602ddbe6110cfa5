#pragma once
// What a behaviour is told about a contact or a ray hit: the other side of it.
#include <vector>

#include "platform/core/game_object.h"
#include "platform/physics/physics_world.h"

namespace sj {

class Collider;
class Rigidbody;

struct Collision {
    Ref<Collider> collider;  // the other side's
    Ref<GameObject> gameObject;
    Ref<Rigidbody> rigidbody;  // null when the other side has none
    Ref<Transform> transform;
    std::vector<ContactPoint> contacts;  // normals point towards the receiver; none on exit
    Vector3 relativeVelocity;            // the other side's velocity relative to the receiver
};

struct RaycastHit {
    Ref<Collider> collider;
    Ref<Transform> transform;
    Ref<Rigidbody> rigidbody;
    Vector3 point;
    Vector3 normal;
    float distance = 0;
};

}  // namespace sj
