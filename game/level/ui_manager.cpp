#include "game/level/ui_manager.h"

#include "game/level/game_manager_mine.h"
#include "game/level/pref_keys.h"
#include "platform/core/game_object.h"
#include "platform/packages/screen_fade.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace sj {

const bool UiManager::registered_ = RegisterComponent<UiManager>("UiManager", [](auto& t) {
    t.Field("LevelIndex", &UiManager::LevelIndex);
    t.Field("Pause", &UiManager::Pause);
    t.Field("AttackBtn", &UiManager::AttackBtn);
    t.Field("PausePannel", &UiManager::PausePannel);
    t.Field("CompletePannel", &UiManager::CompletePannel);
    t.Field("FailPannel", &UiManager::FailPannel);
    t.Field("OutofTime_Panel", &UiManager::OutofTime_Panel);
    t.Field("Timerbar", &UiManager::Timerbar);
    t.Field("enemybar", &UiManager::enemybar);
    t.Field("PowerUps_pnl", &UiManager::PowerUps_pnl);
    t.Field("RevivePanel", &UiManager::RevivePanel);
    t.Field("InsufficientPanel", &UiManager::InsufficientPanel);
    t.Field("HealthBar", &UiManager::HealthBar);
    t.Field("ControlsTutorial", &UiManager::ControlsTutorial);
    t.Field("Timer", &UiManager::Timer);
    t.Field("Allpowerups", &UiManager::Allpowerups);
    t.Field("healthSlider", &UiManager::healthSlider);
    t.Field("Success_Store", &UiManager::Success_Store);
    t.Field("Fail_Store", &UiManager::Fail_Store);
    t.Field("PlayerControl", &UiManager::PlayerControl);
    t.Field("BloodSplash", &UiManager::BloodSplash);
    t.Field("Cam", &UiManager::Cam);
    t.Field("MapPlayer", &UiManager::MapPlayer);
    t.Field("Map", &UiManager::Map);
    t.Field("TutorialText", &UiManager::TutorialText);
    t.Field("fadeinOut", &UiManager::fadeinOut);
    t.Field("missioninfo", &UiManager::missioninfo);
    t.Field("MissionPnltext", &UiManager::MissionPnltext);
    t.Field("infoPanel", &UiManager::infoPanel);
    t.Field("ibutton", &UiManager::ibutton);
    t.Field("Kill", &UiManager::Kill);
    t.Field("TotalKill", &UiManager::TotalKill);
    t.Field("currency", &UiManager::currency);
    t.Field("Currencybar", &UiManager::Currencybar);
    t.Field("Coins", &UiManager::Coins);
    t.Field("Rewards", &UiManager::Rewards);
    t.Field("healthbonus", &UiManager::healthbonus);
    t.Field("killbonus", &UiManager::killbonus);
    t.Field("timebonus", &UiManager::timebonus);
    t.Field("totalbonus", &UiManager::totalbonus);
    t.Field("reviveText", &UiManager::reviveText);
    t.Field("Countdown", &UiManager::Countdown);
    t.Op("ShowUi", &UiManager::ShowUi);
    t.Op("ClearUi", &UiManager::ClearUi);
    t.Op("MissionInfoPnl", &UiManager::MissionInfoPnl);
    t.Op("CloseInfoPanel", &UiManager::CloseInfoPanel);
    t.Op("PauseButton", &UiManager::PauseButton);
    t.Op("ResumeButton", &UiManager::ResumeButton);
    t.Op("RestartButton", &UiManager::RestartButton);
    t.Op("HomeButton", &UiManager::HomeButton);
    t.Op("NextLevelButton", &UiManager::NextLevelButton);
    t.Op("OnPressClose_PromoPnl", &UiManager::OnPressClose_PromoPnl);
    t.Op("OnPressDown_Attack", &UiManager::OnPressDown_Attack);
    t.Op("OnPressUp_Attack", &UiManager::OnPressUp_Attack);
    t.Op("Attack", &UiManager::Attack);
    t.Op("ShowReviveWithDelay", &UiManager::ShowReviveWithDelay);
    t.Op("ActivateRevivePanel", &UiManager::ActivateRevivePanel);
    t.Op("Revive", &UiManager::Revive);
    t.Op("ReviveViaAd", &UiManager::ReviveViaAd);
    t.Op("VideoShown_RevivePlayer", &UiManager::VideoShown_RevivePlayer);
    t.Op("OnFail", &UiManager::OnFail);
    t.Op("OnFailDelay", &UiManager::OnFailDelay);
    t.Op("OutOfTime", &UiManager::OutOfTime);
    t.Op("MoreTimeViaAd", &UiManager::MoreTimeViaAd);
    t.Op("VideoShown_GiveMoreTime", &UiManager::VideoShown_GiveMoreTime);
    t.Op("OnTimesUp", &UiManager::OnTimesUp);
    t.Op("SuccessPannel", &UiManager::SuccessPannel);
    t.Op("SuccessPannelOnDelay", &UiManager::SuccessPannelOnDelay);
    t.Op("CalculateBonus", &UiManager::CalculateBonus);
    t.Op("DoubleCoinsViaAds", &UiManager::DoubleCoinsViaAds);
    t.Op("VideoShown_TwoxCoins", &UiManager::VideoShown_TwoxCoins);
    t.Op("AddCoins", &UiManager::AddCoins);
    t.Op("TotalEnemies", &UiManager::TotalEnemies);
});

void UiManager::Awake() {}
void UiManager::Start() {}
void UiManager::Update() {}
void UiManager::ShowUi() {}
void UiManager::ClearUi() {}
void UiManager::MissionInfoPnl() {}
void UiManager::CloseInfoPanel() {}
void UiManager::PauseButton() {}
void UiManager::ResumeButton() {}
void UiManager::RestartButton() {}
void UiManager::HomeButton() {}
void UiManager::NextLevelButton() {}
void UiManager::OnPressClose_PromoPnl() {}
void UiManager::OnPressDown_Attack() {}
void UiManager::OnPressUp_Attack() {}
void UiManager::Attack() {}
void UiManager::ShowReviveWithDelay() {}
void UiManager::ActivateRevivePanel() {}
void UiManager::Revive() {}
void UiManager::ReviveViaAd() {}
void UiManager::VideoShown_RevivePlayer() {}
void UiManager::OnFail() {}
void UiManager::OnFailDelay() {}
void UiManager::OutOfTime() {}
void UiManager::MoreTimeViaAd() {}
void UiManager::VideoShown_GiveMoreTime() {}
void UiManager::OnTimesUp() {}
void UiManager::SuccessPannel() {}
void UiManager::SuccessPannelOnDelay() {}
void UiManager::CalculateBonus() {}
void UiManager::DoubleCoinsViaAds() {}
void UiManager::VideoShown_TwoxCoins() {}
void UiManager::AddCoins(int) {}
void UiManager::TotalEnemies() {}
void UiManager::RevivePlayer(bool) {}
void UiManager::ShowCash() {}

}  // namespace sj
