#pragma once
// MedationCalling: the one gateway to the ad mediation service. Starts it, keeps one interstitial
// and one rewarded advert loaded, and hands an earned reward to the screen that asked for it.
// Made once per run; a later copy removes itself.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "game/ads/ad_pacing.h"
#include "platform/core/class_wide.h"

namespace sj {

struct AdError;

// What a screen wants done when its rewarded advert pays: one of its own operations. It lives only
// as long as that screen: a reward earned after the screen is gone is dropped.
//
//   ads->ShowRewardedAd(AdReward::revive, OnRewardEarned(*this, &UiManager::VideoShown_RevivePlayer));
class OnRewardEarned {
public:
    OnRewardEarned() = default;
    template <class Screen>
    OnRewardEarned(Screen& screen, void (Screen::*pay)())
        : screen_(&screen), pay_([pay](Component& s) { (static_cast<Screen&>(s).*pay)(); }) {}

    // The screen that asked is still there to be paid.
    bool Live() const { return pay_ && screen_; }
    void operator()() const {
        if (Live()) pay_(*screen_.get());
    }

private:
    Ref<Component> screen_;
    std::function<void(Component&)> pay_;
};

class MedationCalling : public Behaviour {
public:
    enum class AdReward { unlockLevel = 0, revive = 1, moreTime = 2, freeCash = 3, doubleCash = 4 };

    static inline ClassWide<Ref<MedationCalling>> Instance;
    // When interstitials may show; the play scene tells it of levels and pauses.
    static inline ClassWide<AdPacing> pacing;
    static constexpr const char* MRecAdUnitId = "Here is your id";

    // Scene data; a setting of the same unit (ad_settings.h) takes precedence.
    std::string InterstitialAdUnitId;
    std::string RewardedAdUnitId;
    std::string BannerAdUnitId;
    bool isBannerShowing = false;
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;
    AdReward rewardType = AdReward::unlockLevel;

    void Start() override;

    void ShowInterstitial();
    // `_type` is what the advert is for; `onEarned` pays it. The free coins are paid here, into
    // "Cash", before `onEarned` (if any) runs; every other kind is paid by `onEarned` alone.
    void ShowRewardedAd(AdReward _type, OnRewardEarned onEarned = {});

    // Also reachable from buttons; LoadInterstitial and LoadRewardedAd are the retries' names.
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void InitializeBannerAds();
    void LoadInterstitial();
    void LoadRewardedAd();
    void ShowBanner();
    void ToggleBannerVisibility();

    // The delay before the next load after `failures` failed loads in a row: 2, 4, ... 64 s.
    static double RetryDelay(int failures);

private:
    void OnSdkInitialized();
    void InitializeMRecAds();
    // One full-screen kind as loading sees it.
    struct FullScreen {
        std::string MedationCalling::*unit;
        int MedationCalling::*failures;  // loads failed in a row
        void (MedationCalling::*loadOperation)();
        void (*request)(const std::string& unit);
        bool saysRetry;  // a failed load first says when it is tried again
        const char* loadFailedLine;
        const char* displayFailedLine;
    };
    static FullScreen Interstitial();
    static FullScreen Rewarded();
    template <class Events>
    void HookLoading(Events& e, const FullScreen& kind, std::vector<const char*> loadedLines);
    void Load(const FullScreen& kind);
    void SayLoadFailed(const FullScreen& kind, const AdError& error, double delay);
    void OnRewardedAdReceivedRewardEvent();

    // Each kind's notifications are subscribed once, however often its start-up is asked for:
    // a second subscription would pay every reward twice.
    bool sdkStarted_ = false, interstitialHooked_ = false, rewardedHooked_ = false;
    bool bannerHooked_ = false, mrecHooked_ = false;
    // A rewarded advert of ours is on screen (displayed, not yet hidden); one displayed has not
    // paid yet; when the last one was hidden (a reward may follow its hidden notification).
    bool rewardedOnScreen_ = false, rewardOwed_ = false;
    double rewardedHiddenAt_ = 0;
    OnRewardEarned onEarned_;  // of the most recent ShowRewardedAd
};

using AdReward = MedationCalling::AdReward;

}  // namespace sj
