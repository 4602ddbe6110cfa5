#pragma once
// TimeController: the level countdown on the HUD's timer bar. Starts from the level's limit,
// shows minutes and seconds, and opens the more-time offer once when the time runs out.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/class_wide.h"

namespace sj {

class Text;

class TimeController : public Behaviour {
public:
    static inline ClassWide<Ref<TimeController>> Instance;
    static inline ClassWide<bool> isTimeOver{false};

    Ref<Text> timecounterText;
    std::vector<int> timeToCompleteLevels;  // seconds, by the level index "Level"
    float timeToCompleteLevel = 0;
    int Minutes = 0;
    int Seconds = 0;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    int remainder = 0;
    bool inert_ = false;  // no time limits in the scene: no countdown
};

}  // namespace sj
