/*
 * Runs one fade at a time as an alpha going from from_ to to_ over length_ seconds. FadeIn and
 * FadeOut differ only in the end points they hand to Begin; Update advances the clock and Apply
 * writes the result to the image or the camera overlay. Beginning another fade replaces a running
 * one, whose own finish is then not reported.
 */
#include "platform/packages/screen_fade.h"

#include <cmath>

#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"

namespace sj {

static const bool registered = RegisterComponent<ScreenFade>("ScreenFade", [](auto& t) {
    t.Field("image", &ScreenFade::image);
    t.Field("color", &ScreenFade::color);
    t.Field("duration", &ScreenFade::duration);
    t.Field("onFinished", &ScreenFade::onFinished);
    t.Op("FadeIn", static_cast<void (ScreenFade::*)(float)>(&ScreenFade::FadeIn));
    t.Op("FadeOut", static_cast<void (ScreenFade::*)(float)>(&ScreenFade::FadeOut));
    t.Op("StartFadeIn", &ScreenFade::FadeInNow);
    t.Op("StartFadeOut", &ScreenFade::FadeOutNow);
    t.Op("Clear", &ScreenFade::Clear);
});

void ScreenFade::FadeIn(const Color& c, float seconds) { Begin(c, seconds, 1, 0); }
void ScreenFade::FadeOut(const Color& c, float seconds) { Begin(c, seconds, 0, 1); }

// Ends a running fade without invoking onFinished.
void ScreenFade::Clear() {
    fading_ = false;
    alpha_ = 0;
    Apply();
}

void ScreenFade::Begin(const Color& c, float seconds, float from, float to) {
    shown_ = c;
    from_ = from;
    to_ = to;
    // A length that is not a positive number jumps straight to the end.
    length_ = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
    elapsed_ = 0;
    fading_ = length_ > 0;
    alpha_ = fading_ ? from : to;
    Apply();
    if (!fading_) onFinished.Invoke();
}

void ScreenFade::Update() {
    if (!fading_) return;
    elapsed_ += Time::unscaledDeltaTime();
    const float t = Mathf::Clamp01(elapsed_ / length_);
    alpha_ = Mathf::Lerp(from_, to_, t);
    if (t >= 1) fading_ = false;
    Apply();
    // Invoked last, once the state is settled, so a handler can begin the next fade without this
    // call overwriting it.
    if (!fading_) onFinished.Invoke();
}

void ScreenFade::Apply() {
    Color c = shown_;
    // The colour's own alpha is the ceiling: 0.5 at the half-way point of a fade gives 0.25.
    c.a = shown_.a * alpha_;
    if (Image* img = image.get()) {
        img->color = c;
        img->SetEnabled(alpha_ > 0);
    } else if (Camera* cam = Camera::Drawing()) {
        cam->overlay.fade = c;
    }
}

}  // namespace sj
