/*
 * Drives the local scale of one transform from a rest scale captured on enable. OnEnable fixes the
 * transform and its scale, Update multiplies that rest scale by Factor, and OnDisable writes it
 * back. Since each frame starts from rest_ and not from the current scale, the swell does not
 * build up, but scale changes made elsewhere meanwhile are overwritten.
 */
#include "platform/packages/pulse_tween.h"

#include <cmath>

#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace sj {

static const bool registered = RegisterComponent<PulseTween>("PulseTween", [](auto& t) {
    t.Field("target", &PulseTween::target);
    t.Field("scale", &PulseTween::scale);
    t.Field("period", &PulseTween::period);
    t.Field("useUnscaledTime", &PulseTween::useUnscaledTime);
});

Vector3 PulseTween::Factor(const Vector3& peak, float elapsed, float period) {
    if (!(period > 0) || !std::isfinite(period) || !std::isfinite(elapsed)) return Vector3::one();
    // A cosine swell: at rest at the start of each period, at the peak half-way.
    const float phase = std::fmod(elapsed, period) / period;
    // s is 0, 0.5 and 1 at phases 0, 0.25 and 0.5, so a peak of 1.1 gives 1, 1.05 and 1.1.
    const float s = (1 - std::cos(2 * Mathf::PI * phase)) / 2;
    const auto axis = [s](float p) { return std::isfinite(p) ? 1 + (p - 1) * s : 1.0f; };
    return {axis(peak.x), axis(peak.y), axis(peak.z)};
}

void PulseTween::OnEnable() {
    Transform* t = target.get();
    on_ = t ? Ref<Transform>(t) : Ref<Transform>(transform());
    rest_ = on_->localScale();
    elapsed_ = 0;
}

void PulseTween::Update() {
    if (!on_) return;
    elapsed_ += useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (period > 0 && elapsed_ >= period) elapsed_ = std::fmod(elapsed_, period);  // keeps the float precise
    on_->SetLocalScale(Vector3::Scale(rest_, Factor(scale, elapsed_, period)));
}

void PulseTween::OnDisable() {
    if (on_) on_->SetLocalScale(rest_);
    on_ = nullptr;
}

}  // namespace sj
