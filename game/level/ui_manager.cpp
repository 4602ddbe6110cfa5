/*
 * Turns hunt events, button presses and delayed calls into panel changes, time-scale changes and
 * coin payments. Awake publishes the instance and subscribes to the events; Update then refreshes
 * the health bar and runs the revive countdown while r_counter is set. A death leads through
 * ShowReviveWithDelay and ActivateRevivePanel to either RevivePlayer or OnFailDelay, a win through
 * SuccessPannel to SuccessPannelOnDelay and CalculateBonus. The time scale is global, so a handler
 * that leaves a stopped panel has to set it back to 1. Coins go straight to the saved balance, and
 * ShowCash then redraws it.
 */
#include "game/level/ui_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "game/ads/medation_calling.h"
#include "game/common/coin_balance.h"
#include "game/level/game_manager_mine.h"
#include "game/common/pref_keys.h"
#include "game/common/scene_names.h"
#include "game/level/time_controller.h"
#include "game/menus/menu_loader.h"
#include "game/player/alligator_controller.h"
#include "game/player/damage_giver.h"
#include "game/util/utility_manager.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/core/application.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/text_format.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/packages/scene_loader.h"
#include "platform/packages/screen_fade.h"
#include "platform/prefs/prefs.h"
#include "platform/prefs/prefs_transaction.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace sj {

// Exists for its initialiser, which registers the type while the program's globals are set up;
// nothing reads the value.
static const bool registered = RegisterComponent<UiManager>("UiManager");

// Has to be a friend of the class, since TotalEnemies is private. The strings are separate from
// the C++ names: renaming a member leaves its registered name as it was.
void Register(TypeBuilder<UiManager>& t) {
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
    t.Field("DoubleCoinsBtn", &UiManager::DoubleCoinsBtn);
    t.Field("doubleCoinsText", &UiManager::doubleCoinsText);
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
    t.Op("CloseInsufficientPanel", &UiManager::CloseInsufficientPanel);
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
}

namespace {

// An unset reference is passed over, so a scene may leave out an object that is switched only
// through this helper. SetText treats labels the same way.
void SetActive(const Ref<GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}

void SetText(const Ref<Text>& t, const std::string& value) {
    if (t) t->text = value;
}

// The fraction dropped, toward zero; a value past the int range stays at its edge.
int Truncate(float v) {
    // NaN would pass through the clamp unchanged, and converting it to int is undefined behaviour,
    // so it becomes 0 first.
    if (std::isnan(v)) return 0;
    // Clamped as double because float cannot hold 2147483647: it would round up to 2147483648, one
    // past the range. 57.9 gives 57 and -3.7 gives -3.
    return static_cast<int>(std::clamp<double>(std::trunc(v), std::numeric_limits<int>::min(),
                                               std::numeric_limits<int>::max()));
}

// A negative amount spends coins: the paid revive passes -1000.
void AddCash(long long amount) { AddToBalance(keys::Cash, amount); }

// A scene without the ad gateway (a test scene) shows no advert.
void ShowInterstitial() {
    if (MedationCalling* ads = MedationCalling::Instance.live()) ads->ShowInterstitial();
}

// Without the gateway the callback is not handed on, so no reward is granted either.
void ShowRewarded(AdReward reward, OnRewardEarned onEarned) {
    if (MedationCalling* ads = MedationCalling::Instance.live()) ads->ShowRewardedAd(reward, std::move(onEarned));
}

void PauseAudio(bool paused) {
    if (AudioListener::pause() != paused) AudioListener::SetPause(paused);
}

// Null when no level manager is live or its Player is unset, so callers test the result before
// using it.
GameObject* PlayerAnimal() {
    GameManager_Mine* level = GameManager_Mine::instance.live();
    return level ? level->Player.get() : nullptr;
}

// The animal falls silent while a panel stops the game.
void SilenceAnimal() {
    if (GameObject* player = PlayerAnimal())
        if (auto* source = player->GetComponent<AudioSource>()) {
            source->Stop();
            // Stopping alone would leave the clip in place; cleared as well, the source holds no
            // sound until another clip is assigned.
            source->clip = nullptr;
        }
}

// The clip is named by pointer to member, so a caller can choose one without first finding the
// manager. With no live manager nothing plays.
void PlayClip(Ref<AudioClip> UtilityManager::*clip) {
    if (UtilityManager* audio = UtilityManager::instance.live()) audio->playSoundsfx(audio->*clip);
}

}  // namespace

void UiManager::Awake() {
    // Other components, such as the finish zone in TriggerEvents, reach the HUD through this
    // reference.
    instance = Ref<UiManager>(this);
    LevelIndex = Prefs::GetInt(keys::Level);
    Application::SetTargetFrameRate(30);
    ListenToTheHunt();
}

void UiManager::ListenToTheHunt() {
    // The kill figures come ready-made in the events. The HUD shows the sender's numbers and keeps
    // no running count of its own.
    heard_.Listen<StageChanged>(*this, [this](const StageChanged& e) {
        // A stage without a kill goal leaves the last figures on the bar.
        if (!e.killStage) return;
        // The bar counts the level's kills, so it reads against the kills that end this stage:
        // after a first stage of two, a stage of three reads 2 / 5, not 2 / 3.
        SetText(TotalKill, std::to_string(e.goal));
        SetText(Kill, std::to_string(e.kills));
    });
    heard_.Listen<KillCounted>(*this, [this](const KillCounted& e) { SetText(Kill, std::to_string(e.kills)); });
    heard_.Listen<LevelWon>(*this, [this](const LevelWon&) { SuccessPannel(); });
    heard_.Listen<AnimalBitten>(*this, [this](const AnimalBitten&) {
        if (BloodSplash) BloodSplash->FadeIn(Color::white(), 0.75f);
    });
    heard_.Listen<AnimalDied>(*this, [this](const AnimalDied&) { ShowReviveWithDelay(); });
    // The button stays usable once an enemy came near; only a beaten enemy turns it off.
    heard_.Listen<EnemyInReach>(*this, [this](const EnemyInReach& e) {
        if (e.inReach && AttackBtn) AttackBtn->SetInteractable(true);
    });
    heard_.Listen<EnemyBeaten>(*this, [this](const EnemyBeaten&) {
        if (AttackBtn) AttackBtn->SetInteractable(false);
    });
}

// Leaving the play scene (restart, home, next level) ends any pause it was in.
void UiManager::OnDestroy() { MedationCalling::pacing->PauseEnded(); }

void UiManager::Start() {
    ShowCash();
    // Until this call runs, totalkills is 0 and the slider keeps the maximum it was set up with.
    Invoke(&UiManager::TotalEnemies, 5);
}

void UiManager::Update() {
    if (DamageGiver* damage = DamageGiver::instance.live(); damage && healthSlider) {
        healthSlider->SetValue(damage->Health);
        // The first Image found under the slider carries the warning colour: red at 100 health and
        // below, green above, so the 300 that a revive gives shows green.
        if (auto* image = healthSlider->GetComponentInChildren<Image>(true))
            image->color = damage->Health <= 100 ? Color::red() : Color::green();
    }
    // Counts only while a revive offer is open. ActivateRevivePanel sets the flag; RevivePlayer
    // and OnFailDelay clear it.
    if (!r_counter) return;
    Countdown -= Time::deltaTime();
    SetText(reviveText, FormatWhole(Countdown));
    // A frame seldom lands on 0 exactly: from 0.02 a frame of 0.033 seconds leads to -0.013, hence
    // the test for zero or below.
    if (Countdown <= 0) {
        SetActive(RevivePanel, false);
        // Called directly, not by Invoke, so that r_counter is cleared within this frame and the
        // failure is not reported again in the next one.
        OnFailDelay();
    }
}

// Reads the saved balance afresh instead of keeping a copy, so a caller that changes the balance
// must call this afterwards.
void UiManager::ShowCash() { SetText(currency, std::to_string(Prefs::GetInt(keys::Cash))); }

// Fixes two figures for the rest of the level: the slider's maximum, taken from the health at this
// moment, and totalkills, the length of one stage's target list. Later kills do not raise
// totalkills; CalculateBonus multiplies it by 100.
void UiManager::TotalEnemies() {
    if (DamageGiver* damage = DamageGiver::instance.live(); damage && healthSlider)
        healthSlider->SetMaxValue(damage->Health);
    GameManager_Mine* level = GameManager_Mine::instance.live();
    if (!level) return;
    if (const Objective* stage = level->CurrentStage()) {
        totalkills = static_cast<int>(stage->AsociatedObjects.size());
    } else if (const Level* data = level->CurrentLevelData(); data && !data->All.empty()) {
        // The whole level was won within the first seconds: the last stage's targets.
        totalkills = static_cast<int>(data->All.back().AsociatedObjects.size());
    }
}

void UiManager::ShowUi() {
    // The list holds pointers, so the references are not copied. ClearUi names the same nine
    // objects; one added to a single list would stay shown or hidden when the other method runs.
    for (const auto* o : {&Currencybar, &Timerbar, &HealthBar, &enemybar, &Pause, &PlayerControl, &Map, &Allpowerups,
                          &ibutton})
        SetActive(*o, true);
}

// Runs at once on a win and a second after the finish zone is reached. When both happen, the later
// call finds the objects already hidden.
void UiManager::ClearUi() {
    for (const auto* o : {&Currencybar, &Timerbar, &HealthBar, &enemybar, &Pause, &PlayerControl, &Map, &Allpowerups,
                          &ibutton})
        SetActive(*o, false);
}

void UiManager::MissionInfoPnl() {
    SetActive(infoPanel, true);
    Time::SetTimeScale(0);
    if (GameManager_Mine* level = GameManager_Mine::instance.live())
        if (const Level* data = level->CurrentLevelData()) SetText(missioninfo, data->MissionStatement);
    SilenceAnimal();
}

void UiManager::CloseInfoPanel() {
    SetActive(infoPanel, false);
    Time::SetTimeScale(1);
}

void UiManager::PauseButton() {
    SetActive(Map, false);
    SetActive(PausePannel, true);
    Time::SetTimeScale(0);
    PauseAudio(true);
    // Recorded before the advert is asked for, so the pause is already known to the pacing when
    // that request is made.
    MedationCalling::pacing->Paused();
    ShowInterstitial();
}

void UiManager::ResumeButton() {
    // Unscaled time is passed because the scaled clock stands still while the time scale is 0 and
    // would not show how long the pause lasted.
    MedationCalling::pacing->Resumed(Time::unscaledTime());
    Time::SetTimeScale(1);
    SetActive(Map, true);
    SetActive(PausePannel, false);
    PauseAudio(false);
}

void UiManager::RestartButton() {
    // The time scale outlives the scene. Without this, a restart from a stopped panel would load a
    // level that stands still.
    Time::SetTimeScale(1);
    // Reloads whichever scene is active by its build index, so no level has to be named here.
    SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex);
    PauseAudio(false);
    ShowInterstitial();
}

void UiManager::HomeButton() {
    ShowInterstitial();
    Time::SetTimeScale(1);
    SceneLoader::Load(scenes::MainMenu);
    // The index belongs to the class, not to an object in this scene, so it is still there once
    // the main menu has loaded.
    MenuLoader::_currentIndex = 0;
    PauseAudio(false);
}

void UiManager::NextLevelButton() {
    ShowInterstitial();
    Time::SetTimeScale(1);
    // The next level is reached by way of the main menu too; the loader finds 3 here where
    // HomeButton leaves 0.
    MenuLoader::_currentIndex = 3;
    SceneLoader::Load(scenes::MainMenu);
}

// A win shows two panels in turn: SuccessPannelOnDelay opens Success_Store, and closing that one
// brings up CompletePannel.
void UiManager::OnPressClose_PromoPnl() {
    SetActive(Success_Store, false);
    SetActive(CompletePannel, true);
    ShowInterstitial();
}

// Press and release arrive as separate calls: what starts here goes on until OnPressUp_Attack
// stops it, so a button needs both handlers.
void UiManager::OnPressDown_Attack() {
    if (DamageGiver* damage = DamageGiver::instance.live()) damage->Start_ManualAttack();
}

void UiManager::OnPressUp_Attack() {
    if (DamageGiver* damage = DamageGiver::instance.live()) damage->Stop_ManualAttack();
}

void UiManager::Attack() {
    if (GameObject* player = PlayerAnimal())
        if (auto* controller = player->GetComponent<AlligatorController>()) controller->AttCK();
}

void UiManager::ShowReviveWithDelay() { Invoke(&UiManager::ActivateRevivePanel, 2); }

void UiManager::ActivateRevivePanel() {
    SetActive(RevivePanel, true);
    // Opens the offer. From here until the flag is cleared, Update counts down and an advert's
    // reward is accepted.
    r_counter = true;
}

void UiManager::Revive() { RevivePlayer(true); }

void UiManager::CloseInsufficientPanel() { SetActive(InsufficientPanel, false); }

// Only the request is made here. The revive itself waits for the gateway to call back with the
// reward earned.
void UiManager::ReviveViaAd() { ShowRewarded(AdReward::revive, {*this, &UiManager::VideoShown_RevivePlayer}); }

void UiManager::VideoShown_RevivePlayer() {
    // Headless the offer's countdown runs on during the advert: a reward that comes after the
    // offer ran out (the fail panel is up) revives nobody.
    if (!r_counter) {
        Log::Info("The revive offer has closed; the advert's reward is dropped");
        return;
    }
    // The advert was the price, so no coins are taken and the balance is not checked.
    RevivePlayer(false);
}

void UiManager::RevivePlayer(bool payWithCoins) {
    // Lives until the method returns, the early return included, so the coins spent and anything
    // else saved during the revive belong to one transaction.
    const PrefsTransaction revive;
    SetActive(RevivePanel, false);
    if (payWithCoins) {
        // Not affordable: the offer's countdown runs on behind the panels.
        if (Prefs::GetInt(keys::Cash) < 1000) {
            SetActive(InsufficientPanel, true);
            return;
        }
        // Exactly 1000 coins are enough and leave 0; a balance of 999 has already returned above.
        AddCash(-1000);
        ShowCash();
    }
    // Cleared as soon as the revive is certain: Update stops counting towards the fail panel, and
    // an advert reward that arrives later is dropped by VideoShown_RevivePlayer.
    r_counter = false;
    if (GameManager_Mine* level = GameManager_Mine::instance.live()) level->PlayEffect();
    if (GameObject* player = PlayerAnimal()) {
        auto* damage = player->GetComponent<DamageGiver>();
        if (damage) damage->Health = 300;
        if (auto* controller = player->GetComponent<AlligatorController>()) {
            controller->SetEnabled(true);
            controller->isDead = false;
        }
        // Comes last, so that listeners find the health at 300 and the controller enabled and no
        // longer marked dead.
        if (damage) damage->onRevived.Invoke();
    }
    // Refilled for the next death. With r_counter off the value stays at 5 until
    // ActivateRevivePanel opens another offer; the first offer of a level uses the value the
    // component was set up with.
    Countdown = 5;
}

// Leaves four seconds before the fail panel, unlike an expired revive offer, which goes to
// OnFailDelay at once.
void UiManager::OnFail() { Invoke(&UiManager::OnFailDelay, 4); }

void UiManager::OnFailDelay() {
    Time::SetTimeScale(0);
    SetActive(Map, false);
    SetActive(Fail_Store, true);
    // Closes the revive offer, whichever way the failure came about, so that an advert finishing
    // now cannot revive the animal behind the fail panel.
    r_counter = false;
    PlayClip(&UtilityManager::LevelFail);
    ShowInterstitial();
}

void UiManager::OutOfTime() {
    SetActive(OutofTime_Panel, true);
    Time::SetTimeScale(0);
    SetActive(Map, false);
    AudioListener::SetPause(true);
}

void UiManager::MoreTimeViaAd() { ShowRewarded(AdReward::moreTime, {*this, &UiManager::VideoShown_GiveMoreTime}); }

void UiManager::VideoShown_GiveMoreTime() {
    SetActive(Map, true);
    SetActive(OutofTime_Panel, false);
    Time::SetTimeScale(1);
    // The flag belongs to the class, so it is reset even where no timer is live.
    TimeController::isTimeOver = false;
    // Sets the time left instead of adding to it: 3 becomes 120, not 123. CalculateBonus reads the
    // same field, so a win soon afterwards is paid for the time granted here.
    if (TimeController* timer = TimeController::Instance.live()) timer->timeToCompleteLevel = 120;
    AudioListener::SetPause(false);
}

void UiManager::OnTimesUp() {
    // The offer declined goes before the fail panel shows.
    SetActive(OutofTime_Panel, false);
    SetActive(Fail_Store, true);
    Time::SetTimeScale(0);
    SetActive(Map, false);
}

void UiManager::SuccessPannel() {
    // One win per level: a second report (a stage ended twice) must not pay the bonus again.
    if (won_) return;
    won_ = true;
    // Seven seconds is longer than the five that Start gives TotalEnemies, so totalkills has been
    // worked out before the bonus is, even when the win comes in the first moments. Shortening
    // this delay below five would break that.
    Invoke(&UiManager::SuccessPannelOnDelay, 7);
    ClearUi();
}

void UiManager::SuccessPannelOnDelay() {
    // The next level and the bonus reach the disk together.
    const PrefsTransaction win;
    Time::SetTimeScale(0);
    SilenceAnimal();
    if (GameManager_Mine* level = GameManager_Mine::instance.live(); level && level->CurrentLevelData()) {
        // The level actually played: the saved one unless it had no entry in this scene.
        const int mode = level->currentMode;
        // Progress is saved under a key of its own for each mode, so a win in one mode leaves the
        // others as they were.
        const std::string key = keys::UnlockedLevels(mode);
        const int unlocked = Prefs::GetInt(key);
        const int levels = static_cast<int>(level->modes[mode].AllLevels.size());
        // Only a win on the newest unlocked level moves the mark, and never past the last one.
        // With 10 levels counted from 0 and 4 saved, winning level 4 saves 5 and replaying level 2
        // changes nothing; with 9 saved, winning level 9 leaves 9.
        if (unlocked == level->currentLevel && unlocked < levels - 1) Prefs::SetInt(key, unlocked + 1);
    }
    SetActive(Success_Store, true);
    // Adds the bonus to the saved balance while the transaction above is still open.
    CalculateBonus();
    // The video pays the level's picked-up coins again: offered only when that is something.
    SetActive(DoubleCoinsBtn, collectedCoins > 0);
    SetText(doubleCoinsText, "WATCH VIDEO  +" + std::to_string(collectedCoins) + " coins");
    PlayClip(&UtilityManager::LevelWin);
}

void UiManager::CalculateBonus() {
    // The timer on the Timerbar object comes first. The class-wide one stands in when the bar is
    // unset or carries none, and with neither the time bonus is 0.
    TimeController* timer = Timerbar ? Timerbar->GetComponent<TimeController>() : nullptr;
    if (!timer) timer = TimeController::Instance.live();
    const int T = timer ? Truncate(timer->timeToCompleteLevel) : 0;
    GameObject* player = PlayerAnimal();
    DamageGiver* damage = player ? player->GetComponent<DamageGiver>() : nullptr;
    const int H = damage ? Truncate(damage->Health) : 0;
    SetActive(Rewards, true);
    SetText(timebonus, std::to_string(T));
    SetText(healthbonus, std::to_string(H));
    SetText(killbonus, std::to_string(totalkills) + " x 100");
    // Health 240.7, 35.9 on the timer and 3 targets give 240 + 35 + 300 = 575. The sum is made in
    // long long because health and time may each stand at the edge of int after Truncate.
    const long long B = static_cast<long long>(H) + T + static_cast<long long>(totalkills) * 100;
    SetText(totalbonus, std::to_string(B));
    // Pays on each call, so one payment per win rests on the won_ check in SuccessPannel.
    AddCash(B);
    ShowCash();
}

void UiManager::DoubleCoinsViaAds() { ShowRewarded(AdReward::doubleCash, {*this, &UiManager::VideoShown_TwoxCoins}); }

void UiManager::VideoShown_TwoxCoins() {
    // AddCoins has already paid these coins once as they were picked up, so paying the same sum
    // again doubles them: 40 collected bring 80 in all. The win bonus is not part of it.
    AddCash(collectedCoins);
    ShowCash();
}

void UiManager::AddCoins(int value) {
    // Kept beside the balance for the video offer on the success panel. The balance itself is paid
    // at pickup, so the coins stay with the player even if the level is then lost.
    collectedCoins += value;
    AddCash(value);
    ShowCash();
}

}  // namespace sj
