/*
 * Collects the current positions of a route's transforms on each call, without caching, so callers
 * see waypoints that have moved.
 */
#include "platform/packages/waypoint_path.h"

#include "platform/core/registry.h"
#include "platform/core/transform.h"

namespace sj {

static const bool registered = RegisterComponent<WaypointPath>("WaypointPath", [](auto& t) {
    t.Field("waypoints", &WaypointPath::waypoints);
});

std::vector<Vector3> WaypointPath::Points() const {
    std::vector<Vector3> out;
    // Tests the list itself: if its waypoints are all destroyed, the result is empty and the
    // children are not used.
    if (waypoints.empty()) {
        for (const Transform* child : transform().children()) out.push_back(child->position());
        return out;
    }
    for (const Ref<Transform>& w : waypoints)
        if (const Transform* t = w.get()) out.push_back(t->position());
    return out;
}

}  // namespace sj
