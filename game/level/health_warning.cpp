/*
 * Turns the player's health into one of three states each frame and shows it through the bar's
 * colour and the hint. Start has to come first, because it stores the resting colour that Update
 * puts back whenever the bar is not lit.
 */
#include "game/level/health_warning.h"

#include <cmath>

#include "game/player/damage_giver.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace sj {

static const bool registered = RegisterComponent<HealthWarning>("HealthWarning", [](auto& t) {
    t.Field("bar", &HealthWarning::bar);
    t.Field("hint", &HealthWarning::hint);
    t.Field("lowHealth", &HealthWarning::lowHealth);
    t.Field("flashRate", &HealthWarning::flashRate);
    t.Field("flashColor", &HealthWarning::flashColor);
    t.Field("lowText", &HealthWarning::lowText);
    t.Field("emptyText", &HealthWarning::emptyText);
});

void HealthWarning::Start() {
    if (bar) barColor_ = bar->color;
    if (hint) hint->gameObject().SetActive(false);
}

void HealthWarning::Update() {
    const DamageGiver* damage = DamageGiver::instance.get().get();
    if (!damage) return;
    const float health = damage->Health;
    // Empty is tested first, so 0 does not count as Low; with lowHealth 30, a health of 30 is Low
    // and 30.5 is Fine.
    state_ = health <= 0 ? State::Empty : health <= lowHealth ? State::Low : State::Fine;
    // At flashRate 3, a time of 10.1 s gives 30.3, fraction 0.3, lit; 10.2 s gives 30.6, not lit.
    if (bar) {
        // Low: on and off flashRate times a second; empty: steadily in the warning colour.
        const bool lit = state_ == State::Empty ||
                         (state_ == State::Low && std::fmod(Time::time() * flashRate, 1.0f) < 0.5f);
        bar->color = lit ? flashColor : barColor_;
    }
    if (!hint) return;
    hint->gameObject().SetActive(state_ != State::Fine);
    hint->text = state_ == State::Empty ? emptyText : lowText;
}

}  // namespace sj
