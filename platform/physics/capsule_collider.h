#pragma once
// CapsuleCollider: a capsule around `center`, `height` end to end along `direction`
// (0 x, 1 y, 2 z), of `radius`.
#include "platform/physics/collider.h"

namespace sj {

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

protected:
    Shape LocalShape() const override;
    bool ShapeIs(const Shape& s) const override;
};

}  // namespace sj
