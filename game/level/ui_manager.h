#pragma once
// UiManager: the play scene's HUD and the keeper of the level's outcome: health and coin
// displays, pause and mission information, the revive offer, the more-time offer, the fail panel
// and the success panels with the bonus, the unlock and the double-coins video. It hears the hunt:
// stages and kills for its counters, the animal's bites and death, enemies in reach for the
// attack button, the level won for the success panel.
#include "game/common/hunt_events.h"
#include "platform/core/behaviour.h"
#include "platform/core/class_wide.h"

namespace sj {

class Button;
class ScreenFade;
class Slider;
class Text;

class UiManager : public Behaviour {
public:
    static inline ClassWide<Ref<UiManager>> instance;

    int LevelIndex = 0;
    Ref<GameObject> Pause;
    Ref<Button> AttackBtn;
    Ref<GameObject> PausePannel;
    Ref<GameObject> CompletePannel;
    Ref<GameObject> FailPannel;
    Ref<GameObject> OutofTime_Panel;
    Ref<GameObject> Timerbar;
    Ref<GameObject> enemybar;
    Ref<GameObject> PowerUps_pnl;
    Ref<GameObject> RevivePanel;
    Ref<GameObject> InsufficientPanel;
    Ref<GameObject> HealthBar;
    Ref<GameObject> ControlsTutorial;
    Ref<GameObject> Timer;
    Ref<GameObject> Allpowerups;
    Ref<Slider> healthSlider;
    Ref<GameObject> Success_Store;
    Ref<GameObject> Fail_Store;
    Ref<GameObject> PlayerControl;
    Ref<ScreenFade> BloodSplash;
    Ref<GameObject> Cam;
    Ref<GameObject> MapPlayer;
    Ref<GameObject> Map;
    Ref<GameObject> TutorialText;
    Ref<GameObject> fadeinOut;
    Ref<Text> missioninfo;
    Ref<Text> MissionPnltext;
    Ref<GameObject> infoPanel;
    Ref<GameObject> ibutton;
    Ref<Text> Kill;
    Ref<Text> TotalKill;
    Ref<Text> currency;
    Ref<GameObject> Currencybar;  // may be absent
    Ref<GameObject> Coins;
    Ref<GameObject> Rewards;
    Ref<Text> healthbonus, killbonus, timebonus, totalbonus;
    Ref<Text> reviveText;
    // The double-coins offer on the success panel and its label, which says what it pays; both
    // may be absent.
    Ref<GameObject> DoubleCoinsBtn;
    Ref<Text> doubleCoinsText;
    float Countdown = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    void ShowUi();
    void ClearUi();
    void MissionInfoPnl();
    void CloseInfoPanel();
    void PauseButton();
    void ResumeButton();
    void RestartButton();
    void HomeButton();
    void NextLevelButton();
    void OnPressClose_PromoPnl();
    void OnPressDown_Attack();
    void OnPressUp_Attack();
    void Attack();
    void ShowReviveWithDelay();
    void ActivateRevivePanel();
    void Revive();
    // Closes the panel that says a coin revive is not affordable; nothing else does.
    void CloseInsufficientPanel();
    void ReviveViaAd();
    void VideoShown_RevivePlayer();
    void OnFail();
    void OnFailDelay();
    void OutOfTime();
    void MoreTimeViaAd();
    void VideoShown_GiveMoreTime();
    void OnTimesUp();
    void SuccessPannel();
    void SuccessPannelOnDelay();
    void CalculateBonus();
    void DoubleCoinsViaAds();
    void VideoShown_TwoxCoins();
    void AddCoins(int value);

    int CollectedCoins() const { return collectedCoins; }

private:
    void TotalEnemies();
    void RevivePlayer(bool payWithCoins);
    void ShowCash();
    void ListenToTheHunt();

    bool r_counter = false;
    bool won_ = false;  // the success panel has been called in this level
    int totalkills = 0;
    int collectedCoins = 0;
    HuntEars heard_;
    friend void Register(TypeBuilder<UiManager>& t);
};

}  // namespace sj
