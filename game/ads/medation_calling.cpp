#include "game/ads/medation_calling.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/common/coin_balance.h"
#include "game/common/pref_keys.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/prefs/prefs.h"
#include "platform/services/ad_mediation.h"
#include "platform/services/ad_settings.h"

namespace sj {

namespace {

constexpr int kFreeCash = 1000;
constexpr int kMaxRetryExponent = 6;
// A reward may arrive this long after its advert's hidden notification and still be paid.
constexpr double kLateRewardSeconds = 5;

double Now() { return Time::unscaledTime(); }

std::string CodeText(const AdError& e) { return std::to_string(static_cast<int>(e.code)); }

// The line that says a screen's reward is being paid.
const char* RewardLine(AdReward kind) {
    switch (kind) {
    case AdReward::unlockLevel: return "Next Level rewarded";
    case AdReward::revive: return "Revive rewarded";
    case AdReward::moreTime: return "Give More Time rewarded";
    case AdReward::freeCash: return "Cash rewarded";
    case AdReward::doubleCash: return "TwoXCoins rewarded";
    }
    return "";
}

// A notification handler that reaches the component only while it is still there; the
// service's own arguments are not needed.
template <class F>
auto Hook(MedationCalling* owner, F f) {
    // The open parameter list lets one lambda fit events with different signatures. The component
    // is handed to f as an argument, so the lambdas passed in need not capture it and cannot hold
    // a stale pointer.
    return [self = Ref<MedationCalling>(owner), f](const auto&...) {
        if (self) f(*self);
    };
}
// Only the pointer is captured, not the text, so the line must outlive the subscription. The
// callers pass string literals, which do; the same holds for SayCode.
auto Say(const char* line) {
    return [line](const auto&...) { Log::Info(line); };
}
// Logs `line` followed by the reported error code, then runs `then` (if any) on the component.
auto SayCode(const char* line, MedationCalling* owner = nullptr, void (MedationCalling::*then)() = nullptr) {
    // The error has to be the second argument; whatever follows it is ignored, so load and display
    // failures can share this handler. With the default owner and method it only logs.
    return [line, self = Ref<MedationCalling>(owner), then](const std::string&, const AdError& error, const auto&...) {
        Log::Info(line + CodeText(error));
        if (self && then) (self.get()->*then)();
    };
}

}  // namespace

static const bool registered = [] {
    RegisterEnum<MedationCalling::AdReward>(
        "AdReward", {{"unlockLevel", 0}, {"revive", 1}, {"moreTime", 2}, {"freeCash", 3}, {"doubleCash", 4}});
    return RegisterComponent<MedationCalling>("MedationCalling", [](auto& t) {
        t.Field("InterstitialAdUnitId", &MedationCalling::InterstitialAdUnitId);
        t.Field("RewardedAdUnitId", &MedationCalling::RewardedAdUnitId);
        t.Field("BannerAdUnitId", &MedationCalling::BannerAdUnitId);
        t.Field("isBannerShowing", &MedationCalling::isBannerShowing);
        t.Field("interstitialRetryAttempt", &MedationCalling::interstitialRetryAttempt);
        t.Field("rewardedRetryAttempt", &MedationCalling::rewardedRetryAttempt);
        t.Field("rewardType", &MedationCalling::rewardType);
        t.Op("ShowInterstitial", &MedationCalling::ShowInterstitial);
        t.Op("InitializeInterstitialAds", &MedationCalling::InitializeInterstitialAds);
        t.Op("InitializeRewardedAds", &MedationCalling::InitializeRewardedAds);
        t.Op("InitializeBannerAds", &MedationCalling::InitializeBannerAds);
        t.Op("LoadInterstitial", &MedationCalling::LoadInterstitial);
        t.Op("LoadRewardedAd", &MedationCalling::LoadRewardedAd);
        t.Op("ShowBanner", &MedationCalling::ShowBanner);
        t.Op("ToggleBannerVisibility", &MedationCalling::ToggleBannerVisibility);
    });
}();

// ---- start-up

void MedationCalling::Start() {
    if (Instance.get() && Instance.get() != this) {
        // A copy from a later scene load: the first instance already runs the service, and a
        // second start-up would only announce "initialised" to it again.
        sj::Destroy(gameObject());
        return;
    }
    Instance = Ref<MedationCalling>(this);
    DontDestroyOnLoad(gameObject());

    // Keys and ids are settings; a unit set there wins over the scene's.
    const AdSettings settings = AdSettings::Load();
    if (!settings.interstitialUnitId.empty()) InterstitialAdUnitId = settings.interstitialUnitId;
    if (!settings.rewardedUnitId.empty()) RewardedAdUnitId = settings.rewardedUnitId;
    if (!settings.bannerUnitId.empty()) BannerAdUnitId = settings.bannerUnitId;

    // The handler is added before InitializeSdk, so a service that reports ready from inside that
    // call still finds it.
    AdMediation::OnSdkInitializedEvent().Add(Hook(this, [](MedationCalling& m) { m.OnSdkInitialized(); }));
    AdMediation::SetSdkKey(settings.sdkKey);
    AdMediation::SetTestDeviceAdvertisingIdentifiers({settings.testDeviceId});
    AdMediation::InitializeSdk();
    // Holds from here on, not just while an advert is on screen.
    Screen::SetSleepTimeout(Screen::NeverSleep);
}

void MedationCalling::OnSdkInitialized() {
    // A repeated notification would otherwise start the loads again and create a second MRec.
    if (sdkStarted_) return;
    sdkStarted_ = true;
    Log::Info("Ad mediation SDK initialised");
    InitializeInterstitialAds();
    InitializeRewardedAds();
    InitializeMRecAds();
}

void MedationCalling::InitializeInterstitialAds() {
    if (!interstitialHooked_) {
        interstitialHooked_ = true;
        InterstitialEvents& e = AdMediation::Interstitial();
        HookLoading(e, Interstitial(), {"Interstitial loaded"});
        e.OnAdHiddenEvent.Add(Hook(this, [](MedationCalling& m) {
            Log::Info("Interstitial dismissed");
            pacing->AdvertOnScreen(Now());
            m.LoadInterstitial();
        }));
        e.OnAdRevenuePaidEvent.Add(Say("Interstitial revenue paid"));
    }
    LoadInterstitial();
}

void MedationCalling::InitializeRewardedAds() {
    if (!rewardedHooked_) {
        rewardedHooked_ = true;
        RewardedEvents& e = AdMediation::Rewarded();
        HookLoading(e, Rewarded(), {"Rewarded Loaded", "Rewarded ad loaded"});
        e.OnAdDisplayedEvent.Add(Hook(this, [](MedationCalling& m) {
            Log::Info("Rewarded ad displayed");
            m.rewardedOnScreen_ = true;
            m.rewardOwed_ = true;
        }));
        e.OnAdClickedEvent.Add(Say("Rewarded ad clicked"));
        e.OnAdHiddenEvent.Add(Hook(this, [](MedationCalling& m) {
            Log::Info("Rewarded ad dismissed");
            m.rewardedOnScreen_ = false;
            m.rewardedHiddenAt_ = Now();
            pacing->AdvertOnScreen(Now());
            m.LoadRewardedAd();
        }));
        e.OnAdReceivedRewardEvent.Add(Hook(this, [](MedationCalling& m) { m.OnRewardedAdReceivedRewardEvent(); }));
        e.OnAdRevenuePaidEvent.Add(Say("Rewarded ad revenue paid"));
    }
    LoadRewardedAd();
}

void MedationCalling::InitializeMRecAds() {
    // These handlers only log and hold no component, so a failed MRec load schedules no retry
    // here.
    if (!mrecHooked_) {
        mrecHooked_ = true;
        AdViewEvents& e = AdMediation::MRec();
        e.OnAdLoadedEvent.Add(Say("MRec ad loaded"));
        e.OnAdLoadFailedEvent.Add(SayCode("MRec ad failed to load with error code: "));
        e.OnAdClickedEvent.Add(Say("MRec ad clicked"));
        e.OnAdRevenuePaidEvent.Add(Say("MRec ad revenue paid"));
    }
    AdMediation::CreateMRec(MRecAdUnitId, AdViewPosition::BottomCenter);
}

// OnSdkInitialized does not call this, and the banner is created here, so it has to run before
// ShowBanner or ToggleBannerVisibility has a banner to act on.
void MedationCalling::InitializeBannerAds() {
    if (!bannerHooked_) {
        bannerHooked_ = true;
        AdViewEvents& e = AdMediation::Banner();
        e.OnAdLoadedEvent.Add(Say("Banner ad loaded"));
        e.OnAdLoadFailedEvent.Add(SayCode("Banner ad failed to load with error code: "));
        e.OnAdClickedEvent.Add(Say("Banner ad clicked"));
        e.OnAdRevenuePaidEvent.Add(Say("Banner ad revenue paid"));
    }
    AdMediation::CreateBanner(BannerAdUnitId, AdViewPosition::TopCenter);
    AdMediation::SetBannerBackgroundColor(BannerAdUnitId, AdColor{0, 0, 0, 0});
}

// ---- loading and its retries

// Both full-screen kinds load, fail and retry alike; only their units, counters and lines differ.
MedationCalling::FullScreen MedationCalling::Interstitial() {
    return {&MedationCalling::InterstitialAdUnitId, &MedationCalling::interstitialRetryAttempt,
            &MedationCalling::LoadInterstitial, &AdMediation::LoadInterstitial, false,
            "Interstitial failed to load with error code: ", "Interstitial failed to display with error code: "};
}

MedationCalling::FullScreen MedationCalling::Rewarded() {
    return {&MedationCalling::RewardedAdUnitId, &MedationCalling::rewardedRetryAttempt, &MedationCalling::LoadRewardedAd,
            &AdMediation::LoadRewardedAd, true, "Rewarded ad failed to load with error code: ",
            "Rewarded ad failed to display with error code: "};
}

// A loaded advert ends the failures in a row; a failed load is tried again after the back-off
// (each kind says so in its own lines); a failed display loads the next at once.
template <class Events>
void MedationCalling::HookLoading(Events& e, const FullScreen& kind, std::vector<const char*> loadedLines) {
    e.OnAdLoadedEvent.Add(Hook(this, [kind, loadedLines](MedationCalling& m) {
        for (const char* line : loadedLines) Log::Info(line);
        m.*kind.failures = 0;
    }));
    e.OnAdLoadFailedEvent.Add([self = Ref<MedationCalling>(this), kind](const std::string&, const AdError& error) {
        if (!self) return;
        const double delay = RetryDelay(++(self.get()->*kind.failures));
        self->SayLoadFailed(kind, error, delay);
        self->Invoke(kind.loadOperation, static_cast<float>(delay));
    });
    e.OnAdDisplayFailedEvent.Add(SayCode(kind.displayFailedLine, this, kind.loadOperation));
}

void MedationCalling::Load(const FullScreen& kind) {
    Log::Info("Loading...");
    kind.request(this->*kind.unit);
}

void MedationCalling::LoadInterstitial() { Load(Interstitial()); }

void MedationCalling::LoadRewardedAd() { Load(Rewarded()); }

// The wait in seconds doubles with each failure in a row: 1 gives 2, 3 gives 8, and from 6 on it
// stays at 64. The clamp also turns a negative count into 0, which gives 1 second.
double MedationCalling::RetryDelay(int failures) {
    return std::pow(2.0, std::clamp(failures, 0, kMaxRetryExponent));
}

void MedationCalling::SayLoadFailed(const FullScreen& kind, const AdError& error, double delay) {
    if (kind.saysRetry)
        Log::Info("Load failed: " + CodeText(error) + "\nRetrying in " + std::to_string(static_cast<int>(delay)) + "s...");
    Log::Info(kind.loadFailedLine + CodeText(error));
}

// ---- showing

void MedationCalling::ShowInterstitial() {
    if (const std::optional<std::string> why = pacing->Refuse(Now())) {
        Log::Info("Interstitial skipped for pacing: " + *why);
        return;
    }
    if (!AdMediation::IsInterstitialReady(InterstitialAdUnitId)) {
        Log::Info("Ad not ready");
        return;
    }
    Log::Info("Showing");
    AdMediation::ShowInterstitial(InterstitialAdUnitId);
    pacing->AdvertOnScreen(Now());
    LoadInterstitial();  // the next one loads while this one is on screen
}

void MedationCalling::ShowRewardedAd(AdReward _type, OnRewardEarned onEarned) {
    rewardType = _type;
    onEarned_ = std::move(onEarned);
    if (!AdMediation::IsRewardedAdReady(RewardedAdUnitId)) {
        Log::Info("Reward Ad not ready");
        return;
    }
    Log::Info("RewardedShowing");
    AdMediation::ShowRewardedAd(RewardedAdUnitId);
    pacing->AdvertOnScreen(Now());
    LoadRewardedAd();
}

// The reward goes to the screen that asked for it, if that screen is still there. One advert
// of ours pays once, whether its reward comes before its hidden notification or just after: a
// repeated notification, or one with none of ours shown lately (a flaky service), pays nothing.
void MedationCalling::OnRewardedAdReceivedRewardEvent() {
    Log::Info("Rewarded ad received reward");
    const bool inTime = rewardedOnScreen_ || Now() - rewardedHiddenAt_ <= kLateRewardSeconds;
    if (!rewardOwed_ || !inTime) return;
    rewardOwed_ = false;
    if (rewardType == AdReward::freeCash) {
        AddToBalance(keys::Cash, kFreeCash);
        Log::Info("Cash rewarded");
        onEarned_();
        return;
    }
    if (!onEarned_.Live()) return;  // the screen is gone: the reward goes with it
    Log::Info(RewardLine(rewardType));
    onEarned_();
}

// ---- banner

void MedationCalling::ShowBanner() {
    AdMediation::ShowBanner(BannerAdUnitId);
    Log::Info("Show Banner");
}

// The flag alone picks the branch; the service is not asked what is on screen. Starting from
// false, the first call shows the banner and sets the flag to true, and the second hides it again.
void MedationCalling::ToggleBannerVisibility() {
    // Each line names what the next toggle will do.
    if (isBannerShowing) {
        AdMediation::HideBanner(BannerAdUnitId);
        Log::Info("Show Banner");
    } else {
        AdMediation::ShowBanner(BannerAdUnitId);
        Log::Info("Hide Banner");
    }
    isBannerShowing = !isBannerShowing;
}

}  // namespace sj
