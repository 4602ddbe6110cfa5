#pragma once
// SimplePathFollower: walks a WaypointPath one waypoint at a time by index: it heads straight
// for waypoint `currentIndex` at `speed` (game time), and once within reachDistance moves on to
// the next, wrapping to the first when `loop` is set, otherwise stopping at the last.
#include "platform/core/behaviour.h"

namespace sj {

class WaypointPath;

class SimplePathFollower : public Behaviour {
public:
    Ref<WaypointPath> path;
    float speed = 3;
    float reachDistance = 0.2f;
    float turnSpeed = 360;  // degrees per second; 0 does not turn
    bool loop = true;
    int currentIndex = 0;

    void Stop() { stopped_ = true; }
    void Play() { stopped_ = false; }
    bool isStopped() const { return stopped_; }

    void Update() override;

private:
    bool stopped_ = false;
};

}  // namespace sj
