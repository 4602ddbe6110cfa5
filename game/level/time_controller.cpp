/*
 * Counts a level's time limit down and writes it to the HUD text. Start picks the limit by the UI
 * manager's LevelIndex, so that index has to be set before Start runs. Update then splits the
 * remaining time for display, subtracts the frame's time and reports the end to the UI manager.
 */
#include "game/level/time_controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/level/ui_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/ui/text.h"

namespace sj {

static const bool registered = RegisterComponent<TimeController>("TimeController", [](auto& t) {
    t.Field("timecounterText", &TimeController::timecounterText);
    t.Field("timeToCompleteLevels", &TimeController::timeToCompleteLevels);
    t.Field("timeToCompleteLevel", &TimeController::timeToCompleteLevel);
    t.Field("Minutes", &TimeController::Minutes);
    t.Field("Seconds", &TimeController::Seconds);
});

void TimeController::Awake() { Instance = Ref<TimeController>(this); }

void TimeController::Start() {
    const UiManager* ui = UiManager::instance.get().get();
    remainder = ui ? ui->LevelIndex : 0;
    // This flag is shared by the whole class, so a new countdown has to clear it.
    isTimeOver = false;
    const int count = static_cast<int>(timeToCompleteLevels.size());
    if (count == 0) {
        Log::Warning("TimeController has no timeToCompleteLevels; the level countdown stays off");
        inert_ = true;
        return;
    }
    // "Level" comes from a file the player can edit: outside the list, the nearest limit.
    const int index = std::clamp(remainder, 0, count - 1);
    if (index != remainder)
        Log::Warning("Saved Level " + std::to_string(remainder) + " has no time limit; using the limit of level " +
                     std::to_string(index));
    remainder = index;
    timeToCompleteLevel = static_cast<float>(timeToCompleteLevels[remainder]);
}

void TimeController::Update() {
    if (inert_) return;
    float t = timeToCompleteLevel;
    // At 125.7 seconds whole is 125, giving Seconds 5, Minutes 2 and the text "02:05". The clamp
    // keeps the float within int range, since converting a larger one is undefined.
    const int whole = static_cast<int>(std::clamp(std::trunc(t), -1e9f, 1e9f));
    Seconds = whole % 60;
    Minutes = static_cast<int>(std::clamp(std::trunc(std::fabs(t / 60)), 0.0f, 1e9f));
    if (t >= 0) {
        t -= Time::deltaTime();
        timeToCompleteLevel = t;
    }
    // Tested after the subtraction, so the offer opens in the same frame that the time drops below
    // zero.
    if (t < 0 && !isTimeOver) {
        isTimeOver = true;
        if (UiManager* ui = UiManager::instance.get().get()) ui->OutOfTime();
    }
    if (timecounterText)
        timecounterText->text = "0" + std::to_string(Minutes) + ":" +
                                (Seconds > 9 ? std::to_string(Seconds) : "0" + std::to_string(Seconds));
}

}  // namespace sj
