#pragma once
// PathFollower: moves its object along a WaypointPath at `speed` metres per second (game time),
// facing where it goes. With moveToPath it first travels from where it stands to the nearest
// waypoint and goes on from there; otherwise it starts on the first waypoint. At the end of the
// route it loops back to the start, stops, or turns round. Giving it another path starts over.
#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace sj {

class WaypointPath;

class PathFollower : public Behaviour {
public:
    enum class EndOfPath { Loop, Stop, PingPong };

    Ref<WaypointPath> path;
    float speed = 5;
    float turnSpeed = 360;  // degrees per second towards the direction of travel; 0 does not turn
    bool moveToPath = false;
    EndOfPath endOfPath = EndOfPath::Loop;

    void Stop() { stopped_ = true; }
    void Play() { stopped_ = false; }
    bool isStopped() const { return stopped_; }
    bool reachedEnd() const { return reachedEnd_; }
    int targetIndex() const { return target_; }

    void Update() override;

private:
    void Begin(const std::vector<Vector3>& points);
    bool Advance(int count);  // false once the route is over

    Ref<WaypointPath> following_;
    int target_ = 0, step_ = 1;
    bool stopped_ = false, reachedEnd_ = false;
};

}  // namespace sj
