/*
 * Simulates an advert service inside the game: it takes requests to load, show and close adverts,
 * decides their outcome from Ads and reports it through events. The state sits in one
 * MediationState reached through S(), with no lock around it. Requests update that state directly,
 * while their notifications go through Later() and the service queue and run afterwards. A
 * full-screen advert goes from Load() to Show(), then ends through EndShowing() and RaiseEnd(),
 * reached from a timer or from CloseAdvert(). InitializeSdk() has to finish before a full-screen
 * load can succeed.
 */
#include "platform/services/ad_mediation.h"

#include <map>
#include <optional>
#include <utility>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/ad_settings.h"
#include "platform/services/ads_mode.h"
#include "platform/services/service_queue.h"

namespace sj {
namespace {

// Chances of a flaky answer failing.
constexpr float kFlakyLoadFailure = 0.4f;
constexpr float kFlakyDisplayFailure = 0.15f;
constexpr float kLateRewardSeconds = 0.3f;

// With neither flag set, nothing was requested, the load failed or the advert was used up. The two
// are not set together, since Load() starts no load while one is ready.
struct FullScreenUnit {
    bool loading = false;
    bool loaded = false;
};
struct AdView {
    bool loaded = false;
    bool visible = false;
};
struct Showing {
    int id;
    AdKind kind;
    std::string unit;
    double started;
};

struct MediationState {
    std::uint64_t generation = 0;  // notifications posted before a Reset are dropped
    bool initializing = false, initialized = false;
    bool keyValid = false;
    ServiceEvent<SdkConfiguration> initializedEvent;
    InterstitialEvents interstitial;
    RewardedEvents rewarded;
    AdViewEvents banner, mrec;
    // Keyed by kind as well as unit id, so one id used for both an interstitial and a rewarded
    // advert has two separate entries.
    std::map<std::pair<AdKind, std::string>, FullScreenUnit> units;
    std::map<std::string, AdView> banners, mrecs;
    std::optional<Showing> showing;
    std::unique_ptr<AdOverlay> overlay;
    int nextShowingId = 1;
    int rewardsPaid = 0;  // rewarded adverts watched to their end
    std::vector<ServiceCall> calls;
};

MediationState& S() {
    static MediationState s;
    return s;
}

void Note(const char* name, const std::string& unit = "") { S().calls.push_back({name, unit}); }

double Now() {
    Engine* e = Engine::TryCurrent();
    return e ? e->time().unscaledTime : 0;
}

// Posts a notification that is dropped if the stand-in was reset in the meantime.
void Later(float delay, std::function<void()> fn) {
    // The generation is copied when posting and compared when running: a notification posted in
    // generation 3 does nothing once Reset() has moved the state to 4.
    ServiceQueue::Post(delay, [gen = S().generation, fn = std::move(fn)] {
        if (S().generation == gen) fn();
    });
}

AdError Error(AdErrorCode code, std::string message) { return {code, std::move(message)}; }

// The early checks come before any draw from Ads, so refused and repeated requests leave the flaky
// sequence where it was.
void Load(AdKind kind, const std::string& unit) {
    FullScreenUnit& u = S().units[{kind, unit}];
    const bool rewarded = kind == AdKind::Rewarded;
    auto fail = [kind, unit, rewarded](AdError error, float delay) {
        Later(delay, [kind, unit, rewarded, error] {
            // Cleared before the handlers run, so a handler may call Load() again at once to
            // retry.
            S().units[{kind, unit}].loading = false;
            if (rewarded) S().rewarded.OnAdLoadFailedEvent.Raise(unit, error);
            else S().interstitial.OnAdLoadFailedEvent.Raise(unit, error);
        });
    };
    if (unit.empty()) return fail(Error(AdErrorCode::InvalidUnit, "no unit id"), 0);
    if (!S().initialized) return fail(Error(AdErrorCode::NotInitialized, "the SDK is not initialised"), 0);
    if (u.loading) return;  // the pending answer serves this request too
    if (u.loaded) {
        Later(0, [unit, rewarded] {
            if (rewarded) S().rewarded.OnAdLoadedEvent.Raise(unit, AdInfo{});
            else S().interstitial.OnAdLoadedEvent.Raise(unit, AdInfo{});
        });
        return;
    }
    u.loading = true;
    // Delay is drawn before failure, and a flaky run repeats only while that order stays the same.
    // In flaky mode a failure after 3.5 s is reported as a timeout, one after 1 s as no fill.
    const float delay = Ads::Delay();
    if (Ads::Fails(kFlakyLoadFailure)) {
        const bool timeout = Ads::Mode() == AdsMode::Flaky && delay > 3.0f;
        return fail(timeout ? Error(AdErrorCode::NetworkTimeout, "network timeout") : Error(AdErrorCode::NoFill, "no fill"),
                    delay);
    }
    Later(delay, [kind, unit, rewarded] {
        FullScreenUnit& loaded = S().units[{kind, unit}];
        loaded.loading = false;
        loaded.loaded = true;
        if (rewarded) S().rewarded.OnAdLoadedEvent.Raise(unit, AdInfo{});
        else S().interstitial.OnAdLoadedEvent.Raise(unit, AdInfo{});
    });
}

bool Ready(AdKind kind, const std::string& unit) {
    const auto it = S().units.find({kind, unit});
    return it != S().units.end() && it->second.loaded;
}

// The end of a showing: a rewarded advert watched to its end pays before it is hidden, except
// that a flaky service reports every other reward just after the hidden notification, as real
// services may.
void RaiseEnd(const Showing& done, bool watched) {
    if (done.kind == AdKind::Rewarded) {
        // The counter moves only for watched adverts in flaky mode, because && stops at the first
        // false operand. Counts 0 and 2 pay on time, 1 and 3 pay late.
        const bool late = watched && Ads::Mode() == AdsMode::Flaky && S().rewardsPaid++ % 2 == 1;
        if (watched && !late) S().rewarded.OnAdReceivedRewardEvent.Raise(done.unit, AdRewardInfo{}, AdInfo{});
        S().rewarded.OnAdHiddenEvent.Raise(done.unit, AdInfo{});
        if (late)
            Later(kLateRewardSeconds,
                  [unit = done.unit] { S().rewarded.OnAdReceivedRewardEvent.Raise(unit, AdRewardInfo{}, AdInfo{}); });
    } else {
        S().interstitial.OnAdHiddenEvent.Raise(done.unit, AdInfo{});
    }
}

// Requires a showing in progress, as the optional is read unchecked. The showing is cleared before
// the end is announced, so a hidden handler may show the next advert.
Showing EndShowing() {
    const Showing done = *S().showing;
    S().showing.reset();
    if (S().overlay) S().overlay->Closed(done.id);
    return done;
}

void Show(AdKind kind, const std::string& unit) {
    const bool rewarded = kind == AdKind::Rewarded;
    auto displayFailed = [unit, rewarded](AdError error) {
        Later(0, [unit, rewarded, error] {
            if (rewarded) S().rewarded.OnAdDisplayFailedEvent.Raise(unit, error, AdInfo{});
            else S().interstitial.OnAdDisplayFailedEvent.Raise(unit, error, AdInfo{});
        });
    };
    if (!Ready(kind, unit)) return displayFailed(Error(AdErrorCode::NotReady, "no advert loaded"));
    if (S().showing) return displayFailed(Error(AdErrorCode::AlreadyShowing, "an advert is already on screen"));
    S().units[{kind, unit}].loaded = false;  // an advert is shown once
    // The mode is tested first because Fails() also says yes in unfilled mode, which would fail an
    // advert loaded before the mode changed. The advert is already used up here, so trying again
    // needs a new load.
    if (Ads::Mode() == AdsMode::Flaky && Ads::Fails(kFlakyDisplayFailure))
        return displayFailed(Error(AdErrorCode::NetworkTimeout, "the advert could not be played"));

    // Ids start at 1, so they don't match the default id 0 of an AdShowing, and a late close for
    // an older advert can't end the current one.
    const int id = S().nextShowingId++;
    S().showing = Showing{id, kind, unit, Now()};
    Later(0, [unit, rewarded] {
        if (rewarded) {
            S().rewarded.OnAdDisplayedEvent.Raise(unit, AdInfo{});
            S().rewarded.OnAdRevenuePaidEvent.Raise(unit, AdInfo{});
        } else {
            S().interstitial.OnAdRevenuePaidEvent.Raise(unit, AdInfo{});
        }
    });
    if (S().overlay) {
        S().overlay->Open({id, kind, Ads::kAdvertSeconds});
        return;
    }
    // Headless: it runs its time in real seconds, so a paused game (time scale 0) still gets it back.
    Later(Ads::kAdvertSeconds, [id] {
        // The id is compared because CloseAdvert() may have ended this advert early, and another
        // may be showing when the timer runs.
        if (S().showing && S().showing->id == id) RaiseEnd(EndShowing(), true);
    });
}

// Replaces any view of the same unit with a hidden, unloaded one, then posts its load result.
// Capturing the map by reference works across Reset() because the state object is assigned in
// place, not destroyed.
void CreateView(std::map<std::string, AdView>& views, AdViewEvents MediationState::*events, const std::string& unit) {
    views[unit] = AdView{};
    const float delay = Ads::Delay();
    const bool failed = unit.empty() || Ads::Fails(kFlakyLoadFailure);
    Later(delay, [&views, events, unit, failed] {
        const auto it = views.find(unit);
        if (it == views.end()) return;  // destroyed before it loaded
        if (failed) {
            (S().*events).OnAdLoadFailedEvent.Raise(unit, Error(unit.empty() ? AdErrorCode::InvalidUnit : AdErrorCode::NoFill, "no fill"));
            return;
        }
        it->second.loaded = true;
        (S().*events).OnAdLoadedEvent.Raise(unit, AdInfo{});
    });
}

}  // namespace

ServiceEvent<SdkConfiguration>& AdMediation::OnSdkInitializedEvent() { return S().initializedEvent; }

void AdMediation::SetSdkKey(const std::string& key) {
    Note("SetSdkKey");
    S().keyValid = IsSdkKey(key);
    if (!S().keyValid)
        Log::Warning(std::string("Ad mediation: the SDK key (setting ") + AdSettings::kSdkKey +
                     ") is missing or not 86 letters, digits and underscores");
}

void AdMediation::SetTestDeviceAdvertisingIdentifiers(const std::vector<std::string>& ids) {
    Note("SetTestDeviceAdvertisingIdentifiers");
    for (const std::string& id : ids)
        if (!IsDeviceUuid(id))
            Log::Warning(std::string("Ad mediation: a test device id (setting ") + AdSettings::kTestDeviceId +
                         ") is not a UUID; it is ignored");
}

void AdMediation::InitializeSdk() {
    Note("InitializeSdk");
    if (S().initializing || S().initialized) {
        // A second start-up is answered like the first, as the SDK does.
        Later(0, [] { S().initializedEvent.Raise(SdkConfiguration{}); });
        return;
    }
    S().initializing = true;
    if (!S().keyValid) Log::Warning("Ad mediation: starting without a valid SDK key (stand-in only)");
    Log::Info(std::string("Ad mediation stand-in: starting, adverts ") + AdsModeName(Ads::Mode()));
    Later(Ads::Mode() == AdsMode::Flaky ? Ads::Delay() : 0, [] {
        // The flags change before the event, so a handler can begin loading full-screen adverts at
        // once.
        S().initializing = false;
        S().initialized = true;
        S().initializedEvent.Raise(SdkConfiguration{});
    });
}

bool AdMediation::IsInitialized() { return S().initialized; }

InterstitialEvents& AdMediation::Interstitial() { return S().interstitial; }
void AdMediation::LoadInterstitial(const std::string& unit) {
    Note("LoadInterstitial", unit);
    Load(AdKind::Interstitial, unit);
}
bool AdMediation::IsInterstitialReady(const std::string& unit) {
    Note("IsInterstitialReady", unit);
    return Ready(AdKind::Interstitial, unit);
}
void AdMediation::ShowInterstitial(const std::string& unit) {
    Note("ShowInterstitial", unit);
    Show(AdKind::Interstitial, unit);
}

RewardedEvents& AdMediation::Rewarded() { return S().rewarded; }
void AdMediation::LoadRewardedAd(const std::string& unit) {
    Note("LoadRewardedAd", unit);
    Load(AdKind::Rewarded, unit);
}
bool AdMediation::IsRewardedAdReady(const std::string& unit) {
    Note("IsRewardedAdReady", unit);
    return Ready(AdKind::Rewarded, unit);
}
void AdMediation::ShowRewardedAd(const std::string& unit) {
    Note("ShowRewardedAd", unit);
    Show(AdKind::Rewarded, unit);
}

AdViewEvents& AdMediation::Banner() { return S().banner; }
AdViewEvents& AdMediation::MRec() { return S().mrec; }

void AdMediation::CreateBanner(const std::string& unit, AdViewPosition) {
    Note("CreateBanner", unit);
    CreateView(S().banners, &MediationState::banner, unit);
}
void AdMediation::SetBannerBackgroundColor(const std::string& unit, AdColor) { Note("SetBannerBackgroundColor", unit); }
void AdMediation::ShowBanner(const std::string& unit) {
    Note("ShowBanner", unit);
    // Visibility is kept apart from loading: a banner shown before its load ends appears once it
    // has loaded. An unknown unit is ignored.
    if (const auto it = S().banners.find(unit); it != S().banners.end()) it->second.visible = true;
}
void AdMediation::HideBanner(const std::string& unit) {
    Note("HideBanner", unit);
    if (const auto it = S().banners.find(unit); it != S().banners.end()) it->second.visible = false;
}
void AdMediation::DestroyBanner(const std::string& unit) {
    Note("DestroyBanner", unit);
    S().banners.erase(unit);
}
void AdMediation::CreateMRec(const std::string& unit, AdViewPosition) {
    Note("CreateMRec", unit);
    CreateView(S().mrecs, &MediationState::mrec, unit);
}
bool AdMediation::IsBannerShowing(const std::string& unit) {
    const auto it = S().banners.find(unit);
    return it != S().banners.end() && it->second.loaded && it->second.visible;
}

bool AdMediation::IsAnyBannerShowing() {
    for (const auto& [unit, view] : S().banners)
        if (view.loaded && view.visible) return true;
    return false;
}

void AdMediation::SetOverlay(std::unique_ptr<AdOverlay> overlay) { S().overlay = std::move(overlay); }
bool AdMediation::IsShowingAdvert() { return S().showing.has_value(); }

// With 2 s to run, closing after 1.9999995 s still counts as watched thanks to the small
// tolerance, while closing after 1.5 s forfeits the reward.
void AdMediation::CloseAdvert(int id) {
    if (!S().showing || S().showing->id != id) return;
    // The close button is pressed inside the game's own frame: its notifications come on the next.
    const bool watched = Now() - S().showing->started >= Ads::kAdvertSeconds - 1e-6;
    // EndShowing() runs here, while the lambda is built, so the screen is free at once and only
    // the events wait.
    Later(0, [done = EndShowing(), watched] { RaiseEnd(done, watched); });
}

void AdMediation::ClickAdvert(int id) {
    // Only rewarded adverts report clicks, as InterstitialEvents has no event for them. The unit
    // is copied because the showing may have ended when the event is raised.
    if (!S().showing || S().showing->id != id || S().showing->kind != AdKind::Rewarded) return;
    Later(0, [unit = S().showing->unit] { S().rewarded.OnAdClickedEvent.Raise(unit, AdInfo{}); });
}

const std::vector<ServiceCall>& AdMediation::Calls() { return S().calls; }

void AdMediation::Reset() {
    MediationState& s = S();
    // The number is carried over the wipe; back at 0 it could match notifications posted earlier
    // and let them through. Assigning a fresh state also drops the overlay, the handlers and the
    // showing.
    const std::uint64_t generation = s.generation + 1;
    s = MediationState{};
    s.generation = generation;
}

}  // namespace sj
