#pragma once
// AnimalController: the simple controller of a playable animal without a physics body. The
// joystick walks it forward, back and sideways by moving its transform, the touch axis turns
// it, and SpeedButton switches between the walking and the running pace.
#include "platform/core/behaviour.h"
#include "platform/core/class_wide.h"

namespace sj {

class Animation;

class AnimalController : public Behaviour {
public:
    static inline ClassWide<Ref<AnimalController>> instance;

    void Start() override;
    void FixedUpdate() override;

    void SpeedButton();
    void ATK();

private:
    friend void Register(TypeBuilder<AnimalController>& t);
    void CrossFade(const char* clip);
    void HideBodyChild();

    float moveSpeed = 1.5f;  // units per second: 1.5 walking, 3.5 running
    bool isRun = false;
    float rotSpeed = 900;
    bool isAttack = false;  // the bite flag ATK clears
    Ref<Animation> anim_;
    bool bodyReported_ = false;
};

}  // namespace sj
