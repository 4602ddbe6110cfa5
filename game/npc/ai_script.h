#pragma once
// AIScript: an older kind of route-less person kept for scenes that carry it. Once its own
// isDangerAround is set, a person tagged "peoplekill" runs to one of four fixed points of the
// world; once isDied is set it leaves the mesh and goes 3 s later.
#include "platform/core/behaviour.h"

namespace sj {

class Animation;
class Animator;
class NavMeshAgent;

class AIScript : public Behaviour {
public:
    Ref<NavMeshAgent> agent;
    Ref<Animation> anim;
    Ref<Animator> anims;
    bool isDangerAround = false;
    bool isDied = false;

    void Awake() override;
    void FixedUpdate() override;

private:
    bool leaving_ = false;  // its removal is asked for
};

}  // namespace sj
