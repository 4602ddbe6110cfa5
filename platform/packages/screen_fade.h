#pragma once
// ScreenFade: a full-screen colour that fades in real time, so that it also runs while the game
// is paused. It colours `image` when one is given (a blood splash, a black panel), otherwise the
// drawing camera's fade overlay, which covers the interface too. FadeIn shows the colour at once
// and fades it away; FadeOut fades from clear to the full colour and holds it. While fully clear
// the image is disabled, so that it neither draws nor catches the pointer.
#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/core/math.h"

namespace sj {

class Image;

class ScreenFade : public Behaviour {
public:
    Ref<Image> image;              // empty: the camera's fade overlay
    Color color = Color::white();  // what FadeIn / FadeOut use when called by name
    float duration = 1;            // seconds, when called by name without one
    Event onFinished;              // called when a fade has run its course

    void FadeIn(const Color& c, float seconds);
    void FadeOut(const Color& c, float seconds);
    void FadeIn(float seconds) { FadeIn(color, seconds); }
    void FadeOut(float seconds) { FadeOut(color, seconds); }
    void FadeInNow() { FadeIn(color, duration); }
    void FadeOutNow() { FadeOut(color, duration); }
    void Clear();  // clear at once, no fade

    float alpha() const { return alpha_; }
    bool isFading() const { return fading_; }

    void Update() override;

private:
    void Begin(const Color& c, float seconds, float from, float to);
    void Apply();

    Color shown_ = Color::clear();
    float alpha_ = 0, from_ = 0, to_ = 0, length_ = 0, elapsed_ = 0;
    bool fading_ = false;
};

}  // namespace sj
