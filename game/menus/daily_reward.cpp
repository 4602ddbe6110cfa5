#include "game/menus/daily_reward.h"

#include "platform/anim/animator_controller.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "game/menus/menu_loader.h"
#include "platform/core/registry.h"

namespace sj {

static const bool registered = RegisterComponent<DailyReward>("DailyReward", [](auto& t) {
    t.Field("EachDayReward", &DailyReward::EachDayReward);
    t.Field("RewardBoxes", &DailyReward::RewardBoxes);
    t.Field("CollectableBtn", &DailyReward::CollectableBtn).Required();
    t.Field("glowObj", &DailyReward::glowObj).Required();
    t.Field("Controller", &DailyReward::Controller);
    t.Field("currentDay", &DailyReward::currentDay);
    t.Field("reward", &DailyReward::reward);
    t.Op("AssignEverything", &DailyReward::AssignEverything);
    t.Op("FetchTime", &DailyReward::FetchTime);
    t.Op("CheckRewardEligibilty", &DailyReward::CheckRewardEligibilty);
    t.Op("CollectReward", &DailyReward::CollectReward);
    t.Op("OnPress_Close", &DailyReward::OnPress_Close);
    t.Op("PlaySound", &DailyReward::PlaySound);
});

void DailyReward::OnEnable() {}
void DailyReward::AssignEverything() {}
void DailyReward::FetchTime() {}
void DailyReward::CheckRewardEligibilty() {}
void DailyReward::CollectReward() {}
void DailyReward::OnPress_Close() {}
void DailyReward::PlaySound(Ref<AudioClip>) {}
std::int64_t DailyReward::PackDate(const DateTime&) { return 0; }
DateTime DailyReward::UnpackDate(std::int64_t) { return {}; }

}  // namespace sj
