#pragma once
// WaypointPath: a route through the world, as an ordered list of transforms. With no waypoints
// listed, the children of its own object are the route, in order.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace sj {

class Transform;

class WaypointPath : public Component {
public:
    std::vector<Ref<Transform>> waypoints;

    // The live points of the route; destroyed waypoints drop out.
    std::vector<Vector3> Points() const;
};

}  // namespace sj
