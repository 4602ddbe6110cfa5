#pragma once
// NpcController: a person with a patrol route. It walks from waypoint to waypoint over the
// navigation mesh (the waypoint volumes move it on), runs off when a fright volume around it
// sees the player, and afterwards takes up its route again, or stops if it has none.
#include <vector>

#include "platform/core/behaviour.h"

namespace sj {

class Animator;
class NavMeshAgent;

// A flight direction, relative to the person's own facing.
enum class ScaryDirection : int { Forward = 0, Backward = 1, Right = 2, Left = 3 };

class NpcController : public Behaviour {
public:
    Ref<NavMeshAgent> agent;
    Ref<Animator> anims;
    bool patrolling = false;
    bool RandomPath = false;
    std::vector<Ref<Transform>> WayPoint;
    int path = 0;      // the waypoint being walked to
    int old_path = 0;  // the last random pick, so the next one differs

    void Awake() override;
    void Start() override;

    void StartPatrolling();
    void RunScared(ScaryDirection ToRunInDirection);

private:
    friend void Register(TypeBuilder<NpcController>& t);
    void stop();
    bool CanWalk() const;  // has its agent, is enabled and stands on the mesh
    int PickRandomWaypoint();
    void SetAnims(bool idle, bool walk, bool run);
};

}  // namespace sj
