#pragma once
// FakeLoading: the short show of the menu flow's loading panel. Each time the panel is shown its
// bar fills over `duration` seconds, then onDone is called once (the scene binds it to
// MenuLoader.FakeLoading_Continue). It counts real time, so a time scale left at 0 cannot
// leave the player stuck on it.
#include "platform/core/behaviour.h"
#include "platform/core/event.h"

namespace sj {

class Image;
class Text;

class FakeLoading : public Behaviour {
public:
    Ref<Image> bar;         // its fill amount follows the show; optional
    Ref<Text> percentText;  // "42%"; optional
    float duration = 1;     // seconds; not positive: done on the first frame
    Event onDone;

    void OnEnable() override;
    void Update() override;

private:
    void Show(float fraction);

    float elapsed_ = 0;
    bool done_ = false;
};

}  // namespace sj
