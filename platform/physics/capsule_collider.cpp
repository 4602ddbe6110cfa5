/*
 * Describes a capsule to the physics code, with LocalShape copying its fields into a shape and
 * ShapeIs checking a shape against them.
 */
#include "platform/physics/capsule_collider.h"

namespace sj {

static const bool registered = RegisterComponent<CapsuleCollider>("CapsuleCollider", [](auto& t) {
    t.Field("isTrigger", &CapsuleCollider::isTrigger);
    t.Field("center", &CapsuleCollider::center);
    t.Field("radius", &CapsuleCollider::radius);
    t.Field("height", &CapsuleCollider::height);
    t.Field("direction", &CapsuleCollider::direction);
});

Shape CapsuleCollider::LocalShape() const {
    Shape s;
    s.type = ShapeType::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = height;
    s.direction = direction;
    return s;
}

// Each field LocalShape copies is compared here; one left out could change without the difference
// being seen.
bool CapsuleCollider::ShapeIs(const Shape& s) const {
    return s.type == ShapeType::Capsule && s.center == center && s.radius == radius && s.height == height &&
           s.direction == direction;
}

}  // namespace sj
