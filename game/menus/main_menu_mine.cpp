#include "game/menus/main_menu_mine.h"

#include "platform/anim/animator_controller.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "game/menus/menu_loader.h"
#include "platform/core/registry.h"

namespace sj {

static const bool registered = RegisterComponent<MainMenu_mine>("MainMenu_mine", [](auto& t) {
    t.Field("CashTxt", &MainMenu_mine::CashTxt).Required();
    t.Field("SettingsPnl", &MainMenu_mine::SettingsPnl).Required();
    t.Field("ExitPnl", &MainMenu_mine::ExitPnl).Required();
    t.Field("DailyRewardPnl", &MainMenu_mine::DailyRewardPnl).Required();
    t.Field("PromotionPnl", &MainMenu_mine::PromotionPnl).Required();
    t.Field("CashEffect_Prefab", &MainMenu_mine::CashEffect_Prefab).Required();
    t.Field("MoreGamesLink", &MainMenu_mine::MoreGamesLink);
    t.Field("CrossPromoLink", &MainMenu_mine::CrossPromoLink);
    t.Field("PrivacyPolicyLink", &MainMenu_mine::PrivacyPolicyLink);
    t.Field("QTick1", &MainMenu_mine::QTick1).Required();
    t.Field("QTick2", &MainMenu_mine::QTick2).Required();
    t.Field("QTick3", &MainMenu_mine::QTick3).Required();
    t.Field("soundBar", &MainMenu_mine::soundBar).Required();
    t.Field("MusicBar", &MainMenu_mine::MusicBar).Required();
    t.Op("OnPress_Play", &MainMenu_mine::OnPress_Play);
    t.Op("ShowPromoPnl", &MainMenu_mine::ShowPromoPnl);
    t.Op("OnPress_HidePromoPnl", &MainMenu_mine::OnPress_HidePromoPnl);
    t.Op("closePnl", &MainMenu_mine::closePnl);
    t.Op("OnPress_RateUs", &MainMenu_mine::OnPress_RateUs);
    t.Op("OnPress_MoreGames", &MainMenu_mine::OnPress_MoreGames);
    t.Op("OnPress_PrivacyPolicy", &MainMenu_mine::OnPress_PrivacyPolicy);
    t.Op("OnPress_CrossPromoLink", &MainMenu_mine::OnPress_CrossPromoLink);
    t.Op("OnPress_ExitPanel", &MainMenu_mine::OnPress_ExitPanel);
    t.Op("OnPress_ExitNo", &MainMenu_mine::OnPress_ExitNo);
    t.Op("OnPress_ExitYes", &MainMenu_mine::OnPress_ExitYes);
    t.Op("OnPress_EnableSettingsPnl", &MainMenu_mine::OnPress_EnableSettingsPnl);
    t.Op("OnPress_DisableSettingsPnl", &MainMenu_mine::OnPress_DisableSettingsPnl);
    t.Op("OnSoundValueChanged", &MainMenu_mine::OnSoundValueChanged);
    t.Op("OnMusicValueChanged", &MainMenu_mine::OnMusicValueChanged);
    t.Op("Quality_Low", &MainMenu_mine::Quality_Low);
    t.Op("Quality_Medium", &MainMenu_mine::Quality_Medium);
    t.Op("Quality_High", &MainMenu_mine::Quality_High);
    t.Op("OnPress_DailyReward", &MainMenu_mine::OnPress_DailyReward);
    t.Op("Instantiate_CoinsEffect", &MainMenu_mine::Instantiate_CoinsEffect);
    t.Op("OnPress_NextScene_Ad", &MainMenu_mine::OnPress_NextScene_Ad);
    t.Op("OnPress_WatchVideoReward", &MainMenu_mine::OnPress_WatchVideoReward);
    t.Op("OnPress_Reward_RateUs", &MainMenu_mine::OnPress_Reward_RateUs);
    t.Op("Reward", &MainMenu_mine::Reward);
});

void MainMenu_mine::Awake() {}
void MainMenu_mine::Start() {}
void MainMenu_mine::Update() {}
void MainMenu_mine::OnPress_Play() {}
void MainMenu_mine::ShowPromoPnl() {}
void MainMenu_mine::OnPress_HidePromoPnl() {}
void MainMenu_mine::closePnl() {}
void MainMenu_mine::OnPress_RateUs() {}
void MainMenu_mine::OnPress_MoreGames() {}
void MainMenu_mine::OnPress_PrivacyPolicy() {}
void MainMenu_mine::OnPress_CrossPromoLink() {}
void MainMenu_mine::OnPress_ExitPanel() {}
void MainMenu_mine::OnPress_ExitNo() {}
void MainMenu_mine::OnPress_ExitYes() {}
void MainMenu_mine::OnPress_EnableSettingsPnl() {}
void MainMenu_mine::OnPress_DisableSettingsPnl() {}
void MainMenu_mine::OnSoundValueChanged() {}
void MainMenu_mine::OnMusicValueChanged() {}
void MainMenu_mine::Quality_Low() {}
void MainMenu_mine::Quality_Medium() {}
void MainMenu_mine::Quality_High() {}
void MainMenu_mine::OnPress_DailyReward() {}
void MainMenu_mine::Instantiate_CoinsEffect() {}
void MainMenu_mine::OnPress_NextScene_Ad() {}
void MainMenu_mine::OnPress_WatchVideoReward() {}
void MainMenu_mine::OnPress_Reward_RateUs() {}
Routine MainMenu_mine::Reward(float) { co_return; }
std::string MainMenu_mine::RateUsAddress() { return {}; }

}  // namespace sj
