#pragma once
// The engine's animation step: after Update, delayed calls and routines, before LateUpdate, it
// advances every enabled Animation and Animator of active objects by the frame's game time
// (a time scale of 0 holds every pose) and writes their poses into the parts.
#include <vector>

#include "platform/anim/animation.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/system_access.h"

namespace sj {

class AnimationSystem : public EngineSystem, public SystemOf<AnimationSystem> {
public:

    void Animate(float dt) override;

    // Animation and Animator enter and leave as they are enabled and disabled.
    void Add(Animation& a);
    void Remove(Animation& a);
    void Add(Animator& a);
    void Remove(Animator& a);

private:
    std::vector<Ref<Animation>> animations_;
    std::vector<Ref<Animator>> animators_;
};

}  // namespace sj
