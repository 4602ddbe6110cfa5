/*
 * Runs a timed progress display: enabling it resets the clock and shows an empty bar, each frame
 * adds unscaled time and redraws the fraction, and the frame that reaches the duration invokes the
 * event.
 */
#include "game/menus/fake_loading.h"

#include <algorithm>

#include "platform/core/registry.h"
#include "platform/core/text_format.h"
#include "platform/core/time.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace sj {

static const bool registered = RegisterComponent<FakeLoading>("FakeLoading", [](auto& t) {
    t.Field("bar", &FakeLoading::bar);
    t.Field("percentText", &FakeLoading::percentText);
    t.Field("duration", &FakeLoading::duration);
    t.Field("onDone", &FakeLoading::onDone);
});

void FakeLoading::OnEnable() {
    elapsed_ = 0;
    done_ = false;
    Show(0);
}

void FakeLoading::Update() {
    if (done_) return;
    elapsed_ += Time::unscaledDeltaTime();
    // Written as !(duration > 0) so that a NaN also counts as over and the division below never
    // gets a zero. With duration 2 and 0.5 elapsed, the bar shows 0.25.
    const bool over = !(duration > 0) || elapsed_ >= duration;
    Show(over ? 1.0f : elapsed_ / duration);
    if (!over) return;
    // Once per show: what onDone does may hide this panel, and a second call would move twice.
    done_ = true;
    onDone.Invoke();
}

void FakeLoading::Show(float fraction) {
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    if (bar) bar->SetFillAmount(fraction);
    if (percentText) percentText->text = FormatPercent(fraction);
}

}  // namespace sj
