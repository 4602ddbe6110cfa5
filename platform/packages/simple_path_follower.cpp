/*
 * Walks the object along a path one frame at a time: Update fetches the points, steps towards the
 * one at currentIndex, turns towards it and advances the index on arrival. Progress is kept in
 * currentIndex, which Stop and Play leave alone, so a stopped walk resumes towards the same
 * waypoint.
 */
#include "platform/packages/simple_path_follower.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/packages/waypoint_path.h"

namespace sj {

static const bool registered = RegisterComponent<SimplePathFollower>("SimplePathFollower", [](auto& t) {
    t.Field("path", &SimplePathFollower::path);
    t.Field("speed", &SimplePathFollower::speed);
    t.Field("reachDistance", &SimplePathFollower::reachDistance);
    t.Field("turnSpeed", &SimplePathFollower::turnSpeed);
    t.Field("loop", &SimplePathFollower::loop);
    t.Field("currentIndex", &SimplePathFollower::currentIndex);
    t.Op("Stop", &SimplePathFollower::Stop);
    t.Op("Play", &SimplePathFollower::Play);
});

void SimplePathFollower::Update() {
    if (stopped_ || !path || !std::isfinite(speed) || speed <= 0) return;
    // Fetched anew each frame, so the route may move or shrink during the walk; the index is
    // checked against the new count below.
    const std::vector<Vector3> points = path->Points();
    const int count = static_cast<int>(points.size());
    if (count == 0) return;
    if (currentIndex < 0 || currentIndex >= count) {
        if (!loop) return;  // past the last waypoint: the walk is over
        currentIndex = 0;
    }
    const Vector3 goal = points[static_cast<std::size_t>(currentIndex)];
    const Vector3 here = transform().position();
    const Vector3 next = Vector3::MoveTowards(here, goal, speed * Time::deltaTime());
    transform().SetPosition(next);
    const Vector3 heading = goal - here;
    // A squared length of 1e-8 is a distance of 0.0001; closer than that, the heading gives no
    // usable direction to look along.
    if (turnSpeed > 0 && heading.sqrMagnitude() > 1e-8f)
        transform().SetRotation(Quaternion::RotateTowards(transform().rotation(), Quaternion::LookRotation(heading),
                                                          turnSpeed * Time::deltaTime()));
    // With 3 points and no loop, arriving at index 2 leaves currentIndex at 3, which the range
    // check above turns into a standstill.
    if (Vector3::Distance(next, goal) <= reachDistance) {
        ++currentIndex;
        if (currentIndex >= count && loop) currentIndex = 0;
    }
}

}  // namespace sj
