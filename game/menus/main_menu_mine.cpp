/*
 * Handlers bound by their registered names run the menu's first screen: they switch panels, open
 * addresses, play effects and call for adverts. Awake publishes the instance and settles the link
 * addresses; Start then fills the sliders and the quality tick from what is in force, schedules
 * the promotion and finds the MenuLoader that OnPress_Play later relies on. The slider and quality
 * handlers write the player's choices back. Coins go through the saved balance rather than a
 * member, so Reward only has to add to it and Update picks up the new number.
 */
#include "game/menus/main_menu_mine.h"

#include "game/ads/ad_calls.h"
#include "game/common/coin_balance.h"
#include "game/common/pref_keys.h"
#include "game/common/saved_settings.h"
#include "game/menus/menu_calls.h"
#include "game/menus/menu_loader.h"
#include "game/util/utility_manager.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/time.h"
#include "platform/prefs/prefs.h"
#include "platform/render/quality_settings.h"
#include "platform/services/settings.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace sj {

// Runs during static initialisation, with no call from elsewhere. The references marked Required
// are dereferenced below without a null check, so a new one used that way needs the mark too.
// _menuLoader is not a registered field: Start looks it up.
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

namespace {

constexpr float kPromoDelay = 1.6f;
// How long the panel stays active after its closing starts: closePnl switches it off only then,
// which leaves the animation time to play.
constexpr float kPromoHideTime = 1.5f;
constexpr float kRateUsRewardDelay = 5;
constexpr int kRateUsReward = 500;
// The store page of an app, waiting for its package identifier; both are settings.
constexpr const char* kStorePage = "https://play.google.com/store/apps/details?id=";
// Used only when the "package_id" setting gives no other value.
constexpr const char* kPackageId = "com.swampjaw.game";

// The promotion panel's show and hide animations follow its "close" bool; a panel without a
// state machine just appears and goes.
void SetPromoClosed(GameObject& panel, bool closed) {
    if (auto* animator = panel.GetComponent<Animator>()) animator->SetBool("close", closed);
}

// The quality buttons' ticks: only the chosen one (1 low, 2 medium, 3 high) shows.
// The tick of each quality button's preset (low 2, medium 4, high 5); 0 for any other preset.
int TickOf(int preset) { return preset == 2 ? 1 : preset == 4 ? 2 : preset == 5 ? 3 : 0; }

// Each call sets all three ticks, so the previous choice needs no clearing. A chosen value of 0
// matches none and hides them all.
void ShowTick(const MainMenu_mine& screen, int chosen) {
    screen.QTick1->SetActive(chosen == 1);
    screen.QTick2->SetActive(chosen == 2);
    screen.QTick3->SetActive(chosen == 3);
}

// The first get() unwraps the class-wide slot, the second the reference in it. The result is null
// when there is no audio player, so callers test it before use.
UtilityManager* Audio() { return UtilityManager::instance.get().get(); }

}  // namespace

// The two settings are looked up separately, so either can be replaced alone. They are joined with
// no separator: the page address has to end exactly where the identifier begins.
std::string MainMenu_mine::RateUsAddress() {
    return Settings::Get("store_page_url", kStorePage) + Settings::Get("package_id", kPackageId);
}

void MainMenu_mine::Awake() {
    instance = Ref<MainMenu_mine>(this);
    // The scene's addresses stand until a setting gives others.
    MoreGamesLink = Settings::Get("more_games_url", MoreGamesLink);
    CrossPromoLink = Settings::Get("cross_promo_url", CrossPromoLink);
    PrivacyPolicyLink = Settings::Get("privacy_policy_url", PrivacyPolicyLink);
}

// The music is started before the sliders are filled, but both take their volume from SavedVolume,
// so the bar and the sound agree from the start.
void MainMenu_mine::Start() {
    if (UtilityManager* audio = Audio()) {
        audio->PlaybgMusic(audio->menubgSfx, SavedVolume(keys::Music));
        audio->ApplySavedVolumes();
    }
    // The settings panel shows what is saved: both volumes and the quality preset's tick.
    soundBar->SetValue(SavedVolume(keys::Sounds));
    MusicBar->SetValue(SavedVolume(keys::Music));
    // The tick comes from the preset in force, not from a saved button choice: level 4 gives tick
    // 2, while level 3 gives 0 and no tick shows.
    ShowTick(*this, TickOf(QualitySettings::GetQualityLevel()));
    Invoke(&MainMenu_mine::ShowPromoPnl, kPromoDelay);
    // The loader sits on this panel or above it in the hierarchy. It is kept for the life of the
    // component, and OnPress_Play uses it unchecked.
    _menuLoader = Ref<MenuLoader>(GetComponentInParent<MenuLoader>());
    if (AdCalls* banner = AdCalls::instance.get().get()) banner->RequestBanner();
}

// Reading the balance anew on every frame lets coins paid late, by Reward or a watched video,
// appear without anyone telling this screen.
void MainMenu_mine::Update() { menu::ShowCash(*CashTxt); }

void MainMenu_mine::OnPress_Play() {
    menu::PlaySfx(&UtilityManager::nextSfx);
    // The flow's index moves on at once, from 0 to 1 here, but this panel is hidden only when
    // FakeLoading_Continue makes the swap.
    _menuLoader->EnableNextMenu();
    menu::ShowInterstitial();
}

void MainMenu_mine::ShowPromoPnl() {
    menu::PlaySfx(&UtilityManager::openpanelSfx);
    // Cleared before the panel is activated, so that it does not appear with the "close" left true
    // by an earlier hide.
    SetPromoClosed(*PromotionPnl, false);
    PromotionPnl->SetActive(true);
}

// Closing takes two steps: the flag starts the animation, and closePnl, 1.5 later, shows the
// interstitial and deactivates the panel.
void MainMenu_mine::OnPress_HidePromoPnl() {
    SetPromoClosed(*PromotionPnl, true);
    menu::PlaySfx(&UtilityManager::clicksfx);
    Invoke(&MainMenu_mine::closePnl, kPromoHideTime);
}

void MainMenu_mine::closePnl() {
    menu::ShowInterstitial();
    PromotionPnl->SetActive(false);
}

// Also the second half of OnPress_Reward_RateUs, so a change here reaches that button as well.
void MainMenu_mine::OnPress_RateUs() {
    Application::OpenURL(RateUsAddress());
    menu::PlaySfx(&UtilityManager::clicksfx);
}

void MainMenu_mine::OnPress_MoreGames() {
    Application::OpenURL(MoreGamesLink);
    menu::PlaySfx(&UtilityManager::clicksfx);
}

void MainMenu_mine::OnPress_PrivacyPolicy() {
    Application::OpenURL(PrivacyPolicyLink);
    menu::PlaySfx(&UtilityManager::clicksfx);
}

void MainMenu_mine::OnPress_CrossPromoLink() {
    Application::OpenURL(CrossPromoLink);
    menu::PlaySfx(&UtilityManager::clicksfx);
}

void MainMenu_mine::OnPress_ExitPanel() {
    ExitPnl->SetActive(true);
    menu::ShowInterstitial();
    menu::PlaySfx(&UtilityManager::clicksfx);
    // Comes last, so it overrides any scale left by the calls before it.
    Time::SetTimeScale(1);
}

void MainMenu_mine::OnPress_ExitNo() {
    ExitPnl->SetActive(false);
    menu::PlaySfx(&UtilityManager::backsfx);
}

void MainMenu_mine::OnPress_ExitYes() {
    Application::Quit();
    menu::PlaySfx(&UtilityManager::clicksfx);
}

void MainMenu_mine::OnPress_EnableSettingsPnl() {
    SettingsPnl->SetActive(true);
    menu::PlaySfx(&UtilityManager::clicksfx);
}

void MainMenu_mine::OnPress_DisableSettingsPnl() {
    SettingsPnl->SetActive(false);
    menu::ShowInterstitial();
    menu::PlaySfx(&UtilityManager::backsfx);
}

// The value is saved before ApplySavedEffectsVolume, which gets no argument and has to find it in
// the store. The player's own source is set directly, and without a player the choice is still
// saved.
void MainMenu_mine::OnSoundValueChanged() {
    const float volume = soundBar->value();
    Prefs::SetFloat(keys::Sounds, volume);
    if (UtilityManager* audio = Audio(); audio && audio->soundsfx) audio->soundsfx->SetVolume(volume);
    ApplySavedEffectsVolume();
}

void MainMenu_mine::OnMusicValueChanged() {
    const float volume = MusicBar->value();
    Prefs::SetFloat(keys::Music, volume);
    if (UtilityManager* audio = Audio(); audio && audio->musicSource) audio->musicSource->SetVolume(volume);
}

void MainMenu_mine::Quality_Low() {
    // The preset and the tick below it must agree with TickOf, which Start uses to restore the
    // tick: 2 maps to 1 here and there. The same holds for 4 with 2 and 5 with 3 in the next two
    // handlers.
    SaveQuality(2);
    ShowTick(*this, 1);
    menu::PlaySfx(&UtilityManager::clicksfx);
}

void MainMenu_mine::Quality_Medium() {
    SaveQuality(4);
    ShowTick(*this, 2);
    menu::PlaySfx(&UtilityManager::clicksfx);
}

void MainMenu_mine::Quality_High() {
    SaveQuality(5);
    ShowTick(*this, 3);
    menu::PlaySfx(&UtilityManager::clicksfx);
}

void MainMenu_mine::OnPress_DailyReward() {
    // Every press makes a new copy. The reference to it is not kept, so this class cannot close it
    // later.
    Instantiate(*DailyRewardPnl);
    menu::PlaySfx(&UtilityManager::clicksfx);
}

void MainMenu_mine::Instantiate_CoinsEffect() {
    // The prefab's own position and rotation are passed on, so the effect appears where the prefab
    // was placed.
    const Transform& at = CashEffect_Prefab->transform();
    Instantiate(*CashEffect_Prefab, at.position(), at.rotation());
    menu::PlaySfx(&UtilityManager::Claimsfx);
}

void MainMenu_mine::OnPress_NextScene_Ad() {
    menu::ShowInterstitial();
    menu::PlaySfx(&UtilityManager::nextSfx);
}

void MainMenu_mine::OnPress_WatchVideoReward() {
    // No callback is given, so this class does nothing when the video ends: the payment for
    // freeCash is made elsewhere and reaches the screen through the saved balance.
    menu::ShowRewardedAd(AdReward::freeCash);
    menu::PlaySfx(&UtilityManager::clicksfx);
}

// The 500 coins come whether or not the video is watched; a watched one pays its own as well.
void MainMenu_mine::OnPress_Reward_RateUs() {
    menu::ShowRewardedAd(AdReward::freeCash);
    OnPress_RateUs();
    // Returns at once; the coins follow when the routine has finished its wait of 5.
    StartRoutine(&MainMenu_mine::Reward, kRateUsRewardDelay);
    Log::Info("RewardRateUs");
}

// A coroutine: the code after co_await runs later, when the caller has long returned. The duration
// is taken by value so that it lives in the coroutine's own frame; a reference could dangle by
// then.
Routine MainMenu_mine::Reward(float duration) {
    co_await Wait(duration);
    AddToBalance(keys::Cash, kRateUsReward);
}

}  // namespace sj
