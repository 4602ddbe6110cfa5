#pragma once
// BoxCollider: a box of `size` around `center`.
#include "platform/physics/collider.h"

namespace sj {

class BoxCollider : public Collider {
public:
    Vector3 size{1, 1, 1};

protected:
    Shape LocalShape() const override;
    bool ShapeIs(const Shape& s) const override;
};

}  // namespace sj
