#pragma once
// PulseTween: a looping scale pulse of a transform (a highlighted button): while enabled, its
// local scale swells smoothly from where it was to `scale` times that and back, every `period`
// seconds. Disabling it puts the scale back at once; enabling starts from the current scale.
#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace sj {

class Transform;

class PulseTween : public Behaviour {
public:
    Ref<Transform> target;         // empty: this object's transform
    Vector3 scale{1.1f, 1.1f, 1};  // the peak, as a multiple of the rest scale, per axis
    float period = 1;              // seconds for one swell and back
    bool useUnscaledTime = false;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    // The multiple of the rest scale after `elapsed` seconds (1 at the start of each period).
    static Vector3 Factor(const Vector3& peak, float elapsed, float period);

private:
    Ref<Transform> on_;  // what the pulse moves, even if `target` changes meanwhile
    Vector3 rest_;
    float elapsed_ = 0;
};

}  // namespace sj
