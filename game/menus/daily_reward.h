#pragma once
// DailyReward: the seven-day coin reward. Each opening is a new copy of the panel template: it
// marks the days claimed, shines the day to claim next, and enables the collect button when that
// day is due (24 hours after the last claim; day 1 of the very first cycle at once).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/clock.h"

namespace sj {

class AnimatorController;
class AudioClip;
class Button;
class GameObject;

class DailyReward : public Behaviour {
public:
    std::vector<int> EachDayReward = std::vector<int>(7, 0);
    std::vector<Ref<GameObject>> RewardBoxes;  // child 2: the amount label, child 3: the claimed mark
    Ref<Button> CollectableBtn;
    Ref<GameObject> glowObj;
    Ref<AnimatorController> Controller;
    DateTime lastRewardTime;  // the earliest date until "sysString" says otherwise
    DateTime currentTime;
    int currentDay = 0;
    int reward = 0;
    std::int64_t timeDifference = 0;  // ticks of 100 ns

    void OnEnable() override;

    void AssignEverything();
    void FetchTime();
    void CheckRewardEligibilty();
    void CollectReward();
    void OnPress_Close();
    void PlaySound(Ref<AudioClip> clip);

    // The saved form of a local date and time: UTC ticks in bits 0-61, bit 63 set (a negative
    // decimal number), and back to a local date and time with the local offset at that moment;
    // nothing when the value is not of that form or names no date of years 1 to 9999.
    static std::int64_t PackDate(const DateTime& local);
    static std::optional<DateTime> UnpackDate(std::int64_t packed);

private:
    GameObject* Box(int day) const;  // nullptr past the boxes
    int DayReward(int day) const;
};

}  // namespace sj
