/*
 * Describes a box to the physics code; LocalShape fills a shape from the fields and ShapeIs
 * compares those same fields, so the two must be changed together.
 */
#include "platform/physics/box_collider.h"

namespace sj {

static const bool registered = RegisterComponent<BoxCollider>("BoxCollider", [](auto& t) {
    t.Field("isTrigger", &BoxCollider::isTrigger);
    t.Field("center", &BoxCollider::center);
    t.Field("size", &BoxCollider::size);
});

Shape BoxCollider::LocalShape() const {
    Shape s;
    s.type = ShapeType::Box;
    s.center = center;
    s.size = size;
    return s;
}

bool BoxCollider::ShapeIs(const Shape& s) const {
    return s.type == ShapeType::Box && s.center == center && s.size == size;
}

}  // namespace sj
