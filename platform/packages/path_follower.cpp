/*
 * Walks an object through the points of its path, spending a distance of speed times frame time in
 * each Update. Update fetches the points afresh, calls Begin when the path differs from the one in
 * following_, then moves towards target_ and asks Advance for the next index at each point
 * reached. Once Advance sets reachedEnd_, movement ends until Begin runs for another path.
 */
#include "platform/packages/path_follower.h"

#include <cmath>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/packages/waypoint_path.h"

namespace sj {

static const bool registered = RegisterComponent<PathFollower>("PathFollower", [](auto& t) {
    RegisterEnum<PathFollower::EndOfPath>("EndOfPath", {{"Loop", 0}, {"Stop", 1}, {"PingPong", 2}});
    t.Field("path", &PathFollower::path);
    t.Field("speed", &PathFollower::speed);
    t.Field("turnSpeed", &PathFollower::turnSpeed);
    t.Field("moveToPath", &PathFollower::moveToPath);
    t.Field("endOfPath", &PathFollower::endOfPath);
    t.Op("Stop", &PathFollower::Stop);
    t.Op("Play", &PathFollower::Play);
});

// Needs at least one point, which Update checks first. stopped_ is left alone, so a stopped
// follower stays stopped on a new path, though without moveToPath it still jumps to the first
// point.
void PathFollower::Begin(const std::vector<Vector3>& points) {
    following_ = path;
    step_ = 1;
    reachedEnd_ = false;
    target_ = 0;
    if (!moveToPath) {
        transform().SetPosition(points[0]);
        // Already standing on point 0, so the target moves on to point 1; a route of one point
        // ends here.
        Advance(static_cast<int>(points.size()));
        return;
    }
    const Vector3 here = transform().position();
    for (std::size_t i = 1; i < points.size(); ++i)
        if (Vector3::Distance(here, points[i]) < Vector3::Distance(here, points[static_cast<std::size_t>(target_)]))
            target_ = static_cast<int>(i);
}

bool PathFollower::Advance(int count) {
    if (count < 2) {
        reachedEnd_ = true;
        return false;
    }
    const int next = target_ + step_;
    if (next >= 0 && next < count) {
        target_ = next;
        return true;
    }
    switch (endOfPath) {
        case EndOfPath::Loop: target_ = next < 0 ? count - 1 : 0; return true;
        // With 4 points, leaving index 3 makes step_ -1 and the next target 2; having at least two
        // points keeps this in range.
        case EndOfPath::PingPong: step_ = -step_; target_ += step_; return true;
        case EndOfPath::Stop: reachedEnd_ = true; return false;
    }
    return false;
}

void PathFollower::Update() {
    const std::vector<Vector3> points = path ? path->Points() : std::vector<Vector3>{};
    if (points.empty()) return;
    if (!(following_ == path)) Begin(points);
    const int count = static_cast<int>(points.size());
    if (target_ >= count) target_ = count - 1;  // waypoints went away under us
    if (stopped_ || reachedEnd_ || !std::isfinite(speed) || speed <= 0) return;

    Vector3 position = transform().position();
    float budget = speed * Time::deltaTime();
    Vector3 heading;
    // Each pass reaches at most one waypoint; the bound keeps a route of points on one spot
    // from spinning forever within a frame.
    for (int pass = 0; pass <= 2 * count && budget > 0; ++pass) {
        const Vector3 goal = points[static_cast<std::size_t>(target_)];
        const Vector3 to = goal - position;
        const float distance = to.magnitude();
        if (distance > 0) heading = to / distance;
        if (distance > budget) {
            position = position + heading * budget;
            break;
        }
        position = goal;
        // The leftover distance carries into the next pass, so no travel is lost at a waypoint: a
        // budget of 3 with a point 1 away leaves 2 for the next leg.
        budget -= distance;
        if (!Advance(count)) break;
    }
    transform().SetPosition(position);
    if (turnSpeed > 0 && heading.sqrMagnitude() > 0) {
        const Quaternion want = Quaternion::LookRotation(heading);
        transform().SetRotation(Quaternion::RotateTowards(transform().rotation(), want, turnSpeed * Time::deltaTime()));
    }
}

}  // namespace sj
