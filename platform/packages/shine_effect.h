#pragma once
// ShineEffect: a band of light that sweeps across a UI element from left to right, brightening
// in the middle and fading out at the edges so it never shows past the element. One sweep takes
// `duration`; with `loop` it sweeps again after `loopDelay`. It draws into `highlight` when one
// is given, otherwise into a band it makes as its own child. The band never takes the pointer,
// so buttons under it still work. Stop hides it and rewinds to the start.
#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace sj {

class Image;

class ShineEffect : public Behaviour {
public:
    Ref<Image> highlight;                // empty: a band made on first Play
    Color color{1, 1, 1, 0.6f};          // at the middle of the sweep
    float duration = 1;                  // seconds a sweep takes; not positive: no sweep
    float loopDelay = 0;                 // seconds between sweeps
    bool loop = false;
    float width = 0.25f;                 // the band, as a fraction of the element's width
    bool useUnscaledTime = true;         // menus shine while the game is paused

    void Play();  // from the start of a sweep
    void Stop();  // hides the band and rewinds

    bool isPlaying() const { return playing_; }
    float progress() const { return progress_; }  // 0..1 through the current sweep

    void Update() override;
    void OnDisable() override { Hide(); }
    void OnDestroy() override;

private:
    Image* Band();
    void Show(float t);
    void Hide();

    Ref<Image> own_;  // the band this effect made, removed with it
    float elapsed_ = 0, progress_ = 0;
    bool playing_ = false;
};

}  // namespace sj
