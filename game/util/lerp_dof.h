#pragma once
// lerpDOF: glides the depth-of-field focus of its camera toward lerpTo and, with PingPong, back
// and forth between startFL and lerpTo; without it, stops itself on arrival.
#include "platform/core/behaviour.h"

namespace sj {

class DepthOfFieldEffect;

class lerpDOF : public Behaviour {
public:
    float startFL = 0;  // where the focus came from; 0: the effect's focal distance at creation
    float lerpTo = 8.0f;
    float damping = 0.25f;
    float Optimizer = 0.25f;  // how close to lerpTo counts as arrived (strictly within)
    bool PingPong = true;

    void Awake() override;
    void Update() override;

private:
    Ref<DepthOfFieldEffect> dof_;
    bool reported_ = false;
};

}  // namespace sj
