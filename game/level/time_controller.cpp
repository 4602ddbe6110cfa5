#include "game/level/time_controller.h"

#include "game/level/ui_manager.h"
#include "platform/core/game_object.h"
#include "platform/ui/text.h"

namespace sj {

const bool TimeController::registered_ = RegisterComponent<TimeController>("TimeController", [](auto& t) {
    t.Field("timecounterText", &TimeController::timecounterText);
    t.Field("timeToCompleteLevels", &TimeController::timeToCompleteLevels);
    t.Field("timeToCompleteLevel", &TimeController::timeToCompleteLevel);
    t.Field("Minutes", &TimeController::Minutes);
    t.Field("Seconds", &TimeController::Seconds);
});

void TimeController::Awake() {}
void TimeController::Start() {}
void TimeController::Update() {}

}  // namespace sj
