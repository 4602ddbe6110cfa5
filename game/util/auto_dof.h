#pragma once
// AutoDOF: keeps the depth-of-field focus on whatever the camera looks at. Switching the
// component switches the blur.
#include "platform/core/behaviour.h"

namespace sj {

class DepthOfFieldEffect;

class AutoDOF : public Behaviour {
public:
    float delay = 1.0f;  // speed factor of the focus change
    Ref<Transform> cameraTransform;  // where the focus ray starts and points; its own unless set
    Ref<DepthOfFieldEffect> dof;     // the effect driven; the one on its own object unless set

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    bool reported_ = false;
};

}  // namespace sj
