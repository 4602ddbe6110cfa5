#pragma once
// Stand-in for the ad mediation SDK: start-up, interstitial and rewarded adverts, a banner and an
// MREC, with the SDK's notifications. How it answers is Ads::Mode(). Every notification comes on
// a later frame, on the main thread, through ServicesSystem; none comes from inside a call.
#include <memory>
#include <string>
#include <vector>

#include "platform/services/ad_overlay.h"
#include "platform/services/service_event.h"

namespace sj {

enum class AdErrorCode : int {
    NoFill = 204,
    NotInitialized = -1,
    InvalidUnit = -2,   // an empty unit id
    NotReady = -3,      // shown with nothing loaded
    AlreadyShowing = -4,
    NetworkTimeout = -5,
};

struct AdError {
    AdErrorCode code = AdErrorCode::NoFill;
    std::string message;
};
struct AdInfo {
    std::string network = "stand-in";
    double revenue = 0;
};
struct AdRewardInfo {
    std::string label = "reward";
    int amount = 1;
};
struct SdkConfiguration {
    bool isSuccessfullyInitialized = true;
};
enum class AdViewPosition { TopCenter, BottomCenter };
struct AdColor {
    float r = 0, g = 0, b = 0, a = 0;
};

// Handlers receive the unit id first.
struct InterstitialEvents {
    ServiceEvent<std::string, AdInfo> OnAdLoadedEvent;
    ServiceEvent<std::string, AdError> OnAdLoadFailedEvent;
    ServiceEvent<std::string, AdError, AdInfo> OnAdDisplayFailedEvent;
    ServiceEvent<std::string, AdInfo> OnAdHiddenEvent;
    ServiceEvent<std::string, AdInfo> OnAdRevenuePaidEvent;
};
// A rewarded advert that runs its time reports the reward, then hidden; a flaky service reports
// every other reward 0.3 s after hidden instead.
struct RewardedEvents {
    ServiceEvent<std::string, AdInfo> OnAdLoadedEvent;
    ServiceEvent<std::string, AdError> OnAdLoadFailedEvent;
    ServiceEvent<std::string, AdError, AdInfo> OnAdDisplayFailedEvent;
    ServiceEvent<std::string, AdInfo> OnAdDisplayedEvent;
    ServiceEvent<std::string, AdInfo> OnAdClickedEvent;
    ServiceEvent<std::string, AdInfo> OnAdHiddenEvent;
    ServiceEvent<std::string, AdRewardInfo, AdInfo> OnAdReceivedRewardEvent;
    ServiceEvent<std::string, AdInfo> OnAdRevenuePaidEvent;
};
struct AdViewEvents {  // the banner and the MREC alike
    ServiceEvent<std::string, AdInfo> OnAdLoadedEvent;
    ServiceEvent<std::string, AdError> OnAdLoadFailedEvent;
    ServiceEvent<std::string, AdInfo> OnAdClickedEvent;
    ServiceEvent<std::string, AdInfo> OnAdRevenuePaidEvent;
};

// A request as the stand-in received it (memory only, for tests; never logged).
struct ServiceCall {
    std::string name;  // "LoadInterstitial", "ShowRewardedAd", ...
    std::string unit;
};

class AdMediation {
public:
    // ---- start-up
    static ServiceEvent<SdkConfiguration>& OnSdkInitializedEvent();
    static void SetSdkKey(const std::string& key);  // a malformed key is reported by the setting's name
    static void SetTestDeviceAdvertisingIdentifiers(const std::vector<std::string>& ids);
    static void InitializeSdk();  // OnSdkInitializedEvent follows
    static bool IsInitialized();

    // ---- interstitial
    static InterstitialEvents& Interstitial();
    static void LoadInterstitial(const std::string& unit);
    static bool IsInterstitialReady(const std::string& unit);  // answered at once
    static void ShowInterstitial(const std::string& unit);

    // ---- rewarded
    static RewardedEvents& Rewarded();
    static void LoadRewardedAd(const std::string& unit);
    static bool IsRewardedAdReady(const std::string& unit);
    static void ShowRewardedAd(const std::string& unit);

    // ---- banner and MREC: created hidden and loaded at once; shown and hidden on request
    static AdViewEvents& Banner();
    static AdViewEvents& MRec();
    static void CreateBanner(const std::string& unit, AdViewPosition position);
    static void SetBannerBackgroundColor(const std::string& unit, AdColor color);
    static void ShowBanner(const std::string& unit);
    static void HideBanner(const std::string& unit);
    static void DestroyBanner(const std::string& unit);
    static void CreateMRec(const std::string& unit, AdViewPosition position);
    static bool IsBannerShowing(const std::string& unit);  // created, loaded and not hidden
    static bool IsAnyBannerShowing();                      // what the window draws at the top

    // ---- the window's overlay (none: adverts close by themselves after Ads::kAdvertSeconds)
    static void SetOverlay(std::unique_ptr<AdOverlay> overlay);
    static bool IsShowingAdvert();
    static void CloseAdvert(int id);  // the overlay's close button
    static void ClickAdvert(int id);

    // ---- tests
    static const std::vector<ServiceCall>& Calls();
    static void Reset();  // forgets state, subscriptions and calls (not the mode)
};

}  // namespace sj
