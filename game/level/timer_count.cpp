/*
 * Picks the running power-up's duration when enabled and counts it down on the text component
 * beside it.
 */
#include "game/level/timer_count.h"

#include <cmath>
#include <string>

#include "game/level/game_manager_mine.h"
#include "platform/core/game_object.h"
#include "platform/core/text_format.h"
#include "platform/core/time.h"
#include "platform/ui/text.h"

namespace sj {

static const bool registered = RegisterComponent<TimerCount>("TimerCount");

void TimerCount::OnEnable() {
    timer = Ref<Text>(GetComponent<Text>());
    const GameManager_Mine* level = GameManager_Mine::instance.get().get();
    if (!level) return;
    // The choice is made once, so the power-up's flag must be set before this object is enabled.
    // Invisibility's time serves whenever neither other flag is set.
    currenttime = level->isSpeedupActive ? level->SpeedupTime
                  : level->isboostAttack ? level->BoostAttackTime
                                         : level->invisibilityTime;
}

void TimerCount::Update() {
    currenttime -= Time::deltaTime();
    if (timer) timer->text = FormatWhole(currenttime);
}

}  // namespace sj
