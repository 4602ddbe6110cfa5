#pragma once
// MainMenu_mine: the first panel of the menu flow. Menu music, the coin display, settings (two
// volume sliders, three quality presets), exit confirmation, links, a promotion panel that pops
// up shortly after the menu opens, the daily reward, a coin effect, coins for watching a video,
// and the interstitials between screens.
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/class_wide.h"
#include "platform/core/routine.h"

namespace sj {

class GameObject;
class MenuLoader;
class Slider;
class Text;

class MainMenu_mine : public Behaviour {
public:
    static inline ClassWide<Ref<MainMenu_mine>> instance;

    Ref<Text> CashTxt;
    Ref<GameObject> SettingsPnl;
    Ref<GameObject> ExitPnl;
    Ref<GameObject> DailyRewardPnl;  // a template, copied on each opening
    Ref<GameObject> PromotionPnl;    // its Animator has the bool "close"
    Ref<GameObject> CashEffect_Prefab;
    std::string MoreGamesLink;
    std::string CrossPromoLink;
    std::string PrivacyPolicyLink;
    Ref<GameObject> QTick1;
    Ref<GameObject> QTick2;
    Ref<GameObject> QTick3;
    Ref<Slider> soundBar;
    Ref<Slider> MusicBar;
    Ref<MenuLoader> _menuLoader;

    void Awake() override;
    void Start() override;
    void Update() override;

    void OnPress_Play();
    void ShowPromoPnl();
    void OnPress_HidePromoPnl();
    void closePnl();
    void OnPress_RateUs();
    void OnPress_MoreGames();
    void OnPress_PrivacyPolicy();
    void OnPress_CrossPromoLink();
    void OnPress_ExitPanel();
    void OnPress_ExitNo();
    void OnPress_ExitYes();
    void OnPress_EnableSettingsPnl();
    void OnPress_DisableSettingsPnl();
    void OnSoundValueChanged();
    void OnMusicValueChanged();
    void Quality_Low();
    void Quality_Medium();
    void Quality_High();
    void OnPress_DailyReward();
    void Instantiate_CoinsEffect();
    void OnPress_NextScene_Ad();
    void OnPress_WatchVideoReward();
    void OnPress_Reward_RateUs();
    Routine Reward(float duration);  // started by name "Reward"; adds 500 to "Cash" after `duration`

    // The store page address (a setting ending in "id=") followed by the package identifier.
    static std::string RateUsAddress();
};

}  // namespace sj
