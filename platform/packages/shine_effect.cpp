/*
 * Moves a highlight image across the element by turning elapsed time into a fraction of the sweep.
 * Play checks the set-up and resets the clock; Update advances it and then shows the band at that
 * fraction, hides it during the loop delay, or stops. Show gets its image from Band, which creates
 * one when none exists, while Hide only touches an image that is already there.
 */
#include "platform/packages/shine_effect.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace sj {

static const bool registered = RegisterComponent<ShineEffect>("ShineEffect", [](auto& t) {
    t.Field("highlight", &ShineEffect::highlight);
    t.Field("color", &ShineEffect::color);
    t.Field("duration", &ShineEffect::duration);
    t.Field("loopDelay", &ShineEffect::loopDelay);
    t.Field("loop", &ShineEffect::loop);
    t.Field("width", &ShineEffect::width);
    t.Field("useUnscaledTime", &ShineEffect::useUnscaledTime);
    t.Op("Play", &ShineEffect::Play);
    t.Op("Stop", &ShineEffect::Stop);
});

namespace {

float Seconds(float s) { return std::isfinite(s) && s > 0 ? s : 0; }

}  // namespace

void ShineEffect::Play() {
    if (!GetComponent<RectTransform>()) {
        Log::Warning("ShineEffect on " + gameObject().name() + " needs a RectTransform to sweep across");
        return;
    }
    if (Seconds(duration) == 0) {
        Log::Warning("ShineEffect on " + gameObject().name() + " has no duration to sweep in");
        return;
    }
    elapsed_ = 0;
    playing_ = true;
    Show(0);
}

void ShineEffect::Stop() {
    playing_ = false;
    elapsed_ = 0;
    progress_ = 0;
    Hide();
}

void ShineEffect::Update() {
    if (!playing_) return;
    const float sweep = Seconds(duration);
    if (sweep == 0) {  // cleared while running
        Stop();
        return;
    }
    elapsed_ += useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (elapsed_ >= sweep) {
        if (!loop) {
            Stop();
            return;
        }
        const float cycle = sweep + Seconds(loopDelay);
        // With a 1 s sweep and a 0.5 s delay the cycle is 1.5 s: 1.2 stays in the delay, while 1.6
        // wraps to 0.1 and sweeps again. Keeping the remainder stops the loop from drifting.
        elapsed_ = std::fmod(elapsed_, cycle);
    }
    if (elapsed_ >= sweep) {  // waiting out the delay between sweeps
        progress_ = 0;
        Hide();
        return;
    }
    Show(elapsed_ / sweep);
}

void ShineEffect::OnDestroy() {
    // Destroys only the band made here, not a supplied highlight. The band is a child of this
    // object, so it may already be marked as destroyed by now.
    if (Image* img = own_.get(); img && !img->gameObject().IsDestroyed()) Destroy(img->gameObject());
}

Image* ShineEffect::Band() {
    if (Image* img = highlight.get()) return img;
    if (Image* img = own_.get()) return img;
    GameObject& band = GameObject::Create(gameObject().name() + " Shine");
    band.transform().SetParent(&transform(), false);
    band.AddComponent<RectTransform>();
    Image& img = band.AddComponent<Image>();
    img.raycastTarget = false;
    own_ = img;
    return &img;
}

void ShineEffect::Show(float t) {
    progress_ = t;
    Image* img = Band();
    RectTransform* rt = img->GetComponent<RectTransform>();
    const RectTransform* area = GetComponent<RectTransform>();
    if (!rt || !area) return;
    // The band stands the element's full height and travels between its left and right edges.
    const float w = area->rect().width;
    const float band = w * Mathf::Clamp01(std::isfinite(width) ? width : 0);
    rt->anchorMin = {0.5f, 0};
    rt->anchorMax = {0.5f, 1};
    rt->pivot = {0.5f, 0.5f};
    // The vertical anchors span the element, so a height of 0 here adds nothing to its full
    // height; the horizontal anchors coincide, so x is the band's plain width.
    rt->sizeDelta = {band, 0};
    // The centre stops half a band short of either edge: a width of 200 and a fraction of 0.25
    // give a band of 50 whose centre goes from -75 to 75.
    rt->anchoredPosition = {Mathf::LerpUnclamped(-(w - band) / 2, (w - band) / 2, t), 0};
    Color c = color;
    c.a = color.a * std::sin(Mathf::PI * t);  // fades in from the left edge and out at the right
    img->color = c;
    img->raycastTarget = false;
    img->SetEnabled(true);
}

// Also runs on disable, where playing_ and elapsed_ are kept, so a sweep cut short goes on from
// the same place when updates resume.
void ShineEffect::Hide() {
    Image* img = highlight.get();
    if (!img) img = own_.get();
    if (img) img->SetEnabled(false);
}

}  // namespace sj
