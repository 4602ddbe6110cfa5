#pragma once
// SphereCollider: a sphere of `radius` around `center`.
#include "platform/physics/collider.h"

namespace sj {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;

protected:
    Shape LocalShape() const override;
    bool ShapeIs(const Shape& s) const override;
};

}  // namespace sj
