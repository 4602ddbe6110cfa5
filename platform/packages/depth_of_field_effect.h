#pragma once
// DepthOfFieldEffect: blurs what is nearer or farther than focalDistance on the Camera of its own
// object. Enabling the component turns the blur on, disabling it turns it off; its values reach
// the camera at once and after every frame's late tick.
#include "platform/core/behaviour.h"

namespace sj {

class DepthOfFieldEffect : public Behaviour {
public:
    float focalDistance = 10;  // metres to the sharpest plane
    float focalRange = 4;      // metres either side that stay sharp
    float maxBlur = 1;         // 0..1

    void SetFocalDistance(float metres);

    void OnEnable() override { Apply(true); }
    void OnDisable() override { Apply(false); }
    void LateUpdate() override { Apply(true); }

private:
    void Apply(bool on);
};

}  // namespace sj
