/*
 * Turns the collider's fields into a Shape and checks whether a given Shape still matches them.
 */
#include "platform/physics/sphere_collider.h"

namespace sj {

static const bool registered = RegisterComponent<SphereCollider>("SphereCollider", [](auto& t) {
    t.Field("isTrigger", &SphereCollider::isTrigger);
    t.Field("center", &SphereCollider::center);
    t.Field("radius", &SphereCollider::radius);
});

Shape SphereCollider::LocalShape() const {
    Shape s;
    s.type = ShapeType::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

bool SphereCollider::ShapeIs(const Shape& s) const {
    // Compares the same fields LocalShape fills, so a field added there belongs here too.
    return s.type == ShapeType::Sphere && s.center == center && s.radius == radius;
}

}  // namespace sj
