/*
 * Gives the service tests a known starting state and a way to turn notifications into comparable
 * strings. The services are reached through static calls and their state outlives a single test,
 * so SetUp resets them before each one. A test usually calls Record to subscribe, starts the SDK
 * with StartSdk, advances frames, and compares `events` with the lines it expects.
 */
#pragma once
// An engine at 50 frames a second, fresh stand-ins, and a transcript of every advert
// notification with the frame it arrived on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/services/ad_mediation.h"
#include "platform/services/ads_mode.h"
#include "platform/services/analytics.h"
#include "platform/services/banner_ads.h"
#include "platform/services/service_queue.h"
#include "tests/support/engine_test.h"

namespace sj::test {

inline constexpr const char* kInter = "inter-unit";
inline constexpr const char* kReward = "reward-unit";

class ServicesTest : public EngineTest {
protected:
    // Queued work is cleared along with the services, so a callback left by an earlier test cannot
    // fire into this one. Mode and seed are set as well, which makes each test independent of the
    // order they run in.
    void SetUp() override {
        ServiceQueue::Clear();
        AdMediation::Reset();
        BannerAds::Reset();
        Analytics::Reset();
        Ads::SetMode(AdsMode::Filled);
        Ads::SetSeed(1);
    }
    // The mode is shared by the whole process, so a test that changed it must not pass it on to
    // tests outside this fixture.
    void TearDown() override { Ads::SetMode(AdsMode::Filled); }

    void Note(const std::string& what) { events.push_back(what); }
    // The frame is read when the notification arrives, not when the handler was added: a load
    // reported on frame 12 becomes "12:i.loaded".
    void NoteAt(const std::string& what) { events.push_back(std::to_string(engine().time().frameCount) + ":" + what); }
    // Every interstitial and rewarded notification goes into `events` (with the frame when `timed`).
    void Record(bool timed = false) {
        // The handlers below capture this lambda by copy, so they stay valid after Record returns.
        // It holds `this`, though, so they must not be called once the fixture is gone.
        auto note = [this, timed](std::string what) { timed ? NoteAt(what) : Note(what); };
        InterstitialEvents& i = AdMediation::Interstitial();
        i.OnAdLoadedEvent.Add([=](const std::string&, const AdInfo&) { note("i.loaded"); });
        i.OnAdLoadFailedEvent.Add([=](const std::string&, const AdError& e) {
            note("i.loadFailed " + std::to_string(static_cast<int>(e.code)));
        });
        i.OnAdDisplayFailedEvent.Add([=](const std::string&, const AdError& e, const AdInfo&) {
            note("i.displayFailed " + std::to_string(static_cast<int>(e.code)));
        });
        i.OnAdHiddenEvent.Add([=](const std::string&, const AdInfo&) { note("i.hidden"); });
        i.OnAdRevenuePaidEvent.Add([=](const std::string&, const AdInfo&) { note("i.revenue"); });
        RewardedEvents& r = AdMediation::Rewarded();
        r.OnAdLoadedEvent.Add([=](const std::string&, const AdInfo&) { note("r.loaded"); });
        r.OnAdLoadFailedEvent.Add([=](const std::string&, const AdError& e) {
            note("r.loadFailed " + std::to_string(static_cast<int>(e.code)));
        });
        r.OnAdDisplayFailedEvent.Add([=](const std::string&, const AdError& e, const AdInfo&) {
            note("r.displayFailed " + std::to_string(static_cast<int>(e.code)));
        });
        r.OnAdDisplayedEvent.Add([=](const std::string&, const AdInfo&) { note("r.displayed"); });
        r.OnAdClickedEvent.Add([=](const std::string&, const AdInfo&) { note("r.clicked"); });
        r.OnAdHiddenEvent.Add([=](const std::string&, const AdInfo&) { note("r.hidden"); });
        r.OnAdReceivedRewardEvent.Add([=](const std::string&, const AdRewardInfo&, const AdInfo&) { note("r.reward"); });
        r.OnAdRevenuePaidEvent.Add([=](const std::string&, const AdInfo&) { note("r.revenue"); });
    }
    // The SDK up and running (its initialised notification already delivered).
    void StartSdk() {
        AdMediation::InitializeSdk();
        Step(5);
        // A failed ASSERT leaves only this function; the calling test carries on unless it checks
        // for a fatal failure itself.
        ASSERT_TRUE(AdMediation::IsInitialized());
    }

    std::vector<std::string> events;
};

}  // namespace sj::test
