#include "game/level/timer_count.h"

#include "game/level/game_manager_mine.h"
#include "platform/core/game_object.h"
#include "platform/ui/text.h"

namespace sj {

const bool TimerCount::registered_ = RegisterComponent<TimerCount>("TimerCount");

void TimerCount::OnEnable() {}
void TimerCount::Update() {}

}  // namespace sj
