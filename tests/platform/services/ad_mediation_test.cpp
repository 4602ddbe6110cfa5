/*
 * Drives the simulated advert services through whole request cycles and compares the notifications
 * they raise, in order, with expected lists. A request gets its answer as an event in a later
 * frame, so the tests start the SDK, load, step past the loading time, show, and step past the
 * advert's length. The mode decides whether loads are filled, and a seed makes the flaky mode
 * repeatable. Mode, seed, handlers and overlay are set through static calls and shared by the
 * whole process, so a test sets what it depends on before it starts.
 */
#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/services/ad_settings.h"
#include "services_fixture.h"

namespace sj::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST_F(ServicesTest, InitialisedNotificationComesOnALaterFrameNotFromTheCall) {
    int initialised = 0;
    // Added before the start, as the notification is raised once and not repeated.
    AdMediation::OnSdkInitializedEvent().Add([&](const SdkConfiguration&) { ++initialised; });
    AdMediation::SetSdkKey(std::string(86, 'k'));
    AdMediation::SetTestDeviceAdvertisingIdentifiers({"123e4567-e89b-12d3-a456-426614174000"});
    AdMediation::InitializeSdk();
    EXPECT_EQ(initialised, 0);
    EXPECT_FALSE(AdMediation::IsInitialized());
    // One frame is enough: the flag and the notification both arrive with it.
    Frames(1);
    EXPECT_EQ(initialised, 1);
    EXPECT_TRUE(AdMediation::IsInitialized());
    EXPECT_NE(ServicesSystem::Find(engine()), nullptr);  // added by the first request
    Frames(10);
    EXPECT_EQ(initialised, 1);
}

// One row of the table: the mode, what readiness it leads to after loading, and the exact event
// lists.
struct ModeCase {
    AdsMode mode;
    bool ready;
    std::vector<std::string> afterLoad;
    std::vector<std::string> afterShow;  // interstitial then rewarded, 3 s after showing both
};

class ModeTable : public ServicesTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ModeTable, LoadReadyAndShow) {
    const ModeCase& c = GetParam();
    Ads::SetMode(c.mode);
    StartSdk();
    Record();
    AdMediation::LoadInterstitial(kInter);
    AdMediation::LoadRewardedAd(kReward);
    // Neither load may answer from inside its own call.
    EXPECT_THAT(events, IsEmpty());
    // A tenth of a second over the loading time, so the answer is in whichever frame the delay
    // ends on.
    Step(Ads::kLoadSeconds + 0.1);
    EXPECT_EQ(events, c.afterLoad);
    EXPECT_EQ(AdMediation::IsInterstitialReady(kInter), c.ready);
    EXPECT_EQ(AdMediation::IsRewardedAdReady(kReward), c.ready);

    events.clear();
    AdMediation::ShowInterstitial(kInter);
    // Longer than the 2 s an advert lasts, so the screen is free again. Showing the second one
    // sooner would be refused.
    Step(3);
    AdMediation::ShowRewardedAd(kReward);
    Step(3);
    EXPECT_EQ(events, c.afterShow);
    // A show uses the loaded advert up, and another load is needed before the next. In the
    // unfilled mode neither was ready to begin with.
    EXPECT_FALSE(AdMediation::IsInterstitialReady(kInter));  // each advert shows once
    EXPECT_FALSE(AdMediation::IsRewardedAdReady(kReward));
}

// The lists are compared whole, so an extra event fails as surely as a missing one. In the
// unfilled row the shows are still attempted, and fail with the same -3 as a show with nothing
// loaded.
INSTANTIATE_TEST_SUITE_P(
    Modes, ModeTable,
    ::testing::Values(ModeCase{AdsMode::Filled, true, {"i.loaded", "r.loaded"},
                               {"i.revenue", "i.hidden", "r.displayed", "r.revenue", "r.reward", "r.hidden"}},
                      ModeCase{AdsMode::Unfilled, false, {"i.loadFailed 204", "r.loadFailed 204"},
                               {"i.displayFailed -3", "r.displayFailed -3"}}));

TEST_F(ServicesTest, RewardedAdvertCompletesWhileTheGameIsStopped) {
    StartSdk();
    // With true, the recorded lines start with the frame number and a colon, which lets the test
    // check timing as well as order.
    Record(true);
    AdMediation::LoadRewardedAd(kReward);
    Step(1);
    events.clear();
    // Stopped only once the advert is loaded, so the countdown alone has to run without game time.
    Time::SetTimeScale(0);
    const double gameTime = engine().time().time;
    const std::int64_t shownAt = engine().time().frameCount;
    AdMediation::ShowRewardedAd(kReward);
    EXPECT_TRUE(AdMediation::IsShowingAdvert());
    Step(Ads::kAdvertSeconds + 0.1);
    const std::string next = std::to_string(shownAt + 1) + ":";
    // If the advert is shown at frame 60, it is displayed at 61 and ends at 160. The reward comes
    // in the same frame as the hiding, and before it.
    const std::string end = std::to_string(shownAt + 100) + ":";  // 2 s at 50 frames a second
    EXPECT_THAT(events, ElementsAre(next + "r.displayed", next + "r.revenue", end + "r.reward", end + "r.hidden"));
    EXPECT_FALSE(AdMediation::IsShowingAdvert());
    EXPECT_EQ(engine().time().time, gameTime);  // game time stood still throughout
}

TEST_F(ServicesTest, LoadRequestedWhileShowingIsAnsweredBeforeTheAdvertIsHidden) {
    // The game asks for the next advert at the moment it shows one.
    StartSdk();
    Record();
    AdMediation::LoadInterstitial(kInter);
    Step(1);
    events.clear();
    AdMediation::ShowInterstitial(kInter);
    // Accepted although the same unit's advert is on screen. Loading takes less time than the
    // advert lasts, so its answer falls between the revenue and the hiding.
    AdMediation::LoadInterstitial(kInter);
    Step(3);
    EXPECT_THAT(events, ElementsAre("i.revenue", "i.loaded", "i.hidden"));
    // Hiding the first advert must not use up the one loaded meanwhile.
    EXPECT_TRUE(AdMediation::IsInterstitialReady(kInter));
}

TEST_F(ServicesTest, BadRequestsAreAnsweredWithAnErrorNotACrash) {
    // Recording starts before the SDK does, as the first two answers come from requests made too
    // early.
    Record();
    AdMediation::LoadInterstitial(kInter);  // before start-up
    AdMediation::ShowRewardedAd(kReward);   // nothing loaded
    // Delivers both early answers before start-up, which fixes their place at the head of the
    // list.
    Frames(1);
    StartSdk();
    // Refused by the next frame, without waiting for the loading time.
    AdMediation::LoadRewardedAd("");  // no unit id
    Frames(1);
    AdMediation::LoadInterstitial(kInter);
    AdMediation::LoadRewardedAd(kReward);
    Step(1);
    AdMediation::ShowInterstitial(kInter);
    // The advert is loaded, so this fails for another reason than the early show: -4 for a busy
    // screen, against -3 for nothing to show. The interstitial on screen is not disturbed and
    // still ends normally.
    AdMediation::ShowRewardedAd(kReward);  // one advert on screen at a time
    Step(3);
    EXPECT_THAT(events, ElementsAre("i.loadFailed -1", "r.displayFailed -3", "r.loadFailed -2", "i.loaded", "r.loaded",
                                    "i.revenue", "r.displayFailed -4", "i.hidden"));
}

TEST_F(ServicesTest, AThrowingHandlerIsLoggedAndTheFrameGoesOn) {
    LogCapture log;
    AdMediation::OnSdkInitializedEvent().Add([](const SdkConfiguration&) { throw std::runtime_error("boom"); });
    int later = 0;
    // Added after the throwing handler on the same event, so the exception keeps it from running.
    // That is why the count below is 1 and not 2: a throw ends its own event's round, but not the
    // other notifications.
    AdMediation::OnSdkInitializedEvent().Add([&](const SdkConfiguration&) { ++later; });
    AdMediation::InitializeSdk();
    BannerAds::Initialize([&] { ++later; });
    Frames(2);
    EXPECT_TRUE(log.Contains("a notification handler failed: boom"));
    EXPECT_EQ(later, 1);  // the banner network's handler still ran
}

// ---- the window's overlay

struct FakeOverlay : AdOverlay {
    // Points at vectors in the test, because the overlay itself is handed over to AdMediation and
    // the test can no longer read from it. Both pointers have to be set before the first advert
    // opens.
    std::vector<AdShowing>* opened;
    std::vector<int>* closed;
    void Open(const AdShowing& a) override { opened->push_back(a); }
    void Closed(int id) override { closed->push_back(id); }
};

TEST_F(ServicesTest, OverlayKeepsTheAdvertUntilClosedAndAnEarlyCloseEarnsNothing) {
    std::vector<AdShowing> opened;
    std::vector<int> closed;
    auto overlay = std::make_unique<FakeOverlay>();
    overlay->opened = &opened;
    overlay->closed = &closed;
    // From here on the overlay decides when an advert ends; the built-in timing no longer closes
    // it.
    AdMediation::SetOverlay(std::move(overlay));
    StartSdk();
    Record();
    AdMediation::LoadRewardedAd(kReward);
    Step(1);

    AdMediation::ShowRewardedAd(kReward);
    // The overlay is opened inside the show call, with no frame in between, unlike the events,
    // which wait for the next frame.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].kind, AdKind::Rewarded);
    EXPECT_EQ(opened[0].seconds, Ads::kAdvertSeconds);
    Step(1);
    AdMediation::ClickAdvert(opened[0].id);
    // One second into a countdown of two, so the advert is hidden without a reward. The revenue
    // stays, as it was reported on display.
    AdMediation::CloseAdvert(opened[0].id);  // half-way through the countdown
    Frames(1);
    EXPECT_THAT(events, ElementsAre("r.loaded", "r.displayed", "r.revenue", "r.clicked", "r.hidden"));
    EXPECT_THAT(closed, ElementsAre(opened[0].id));

    events.clear();
    AdMediation::LoadRewardedAd(kReward);
    Step(1);
    AdMediation::ShowRewardedAd(kReward);
    // Well past the 2 s countdown, so the reward is earned, yet the advert stays up until it is
    // closed.
    Step(5);  // an overlay's advert does not close by itself
    EXPECT_TRUE(AdMediation::IsShowingAdvert());
    AdMediation::CloseAdvert(opened[1].id);
    // Repeats the same id within one frame; a second r.hidden in the list would show that it had
    // counted.
    AdMediation::CloseAdvert(opened[1].id);  // a second press does nothing
    Frames(2);
    EXPECT_THAT(events, ElementsAre("r.loaded", "r.displayed", "r.revenue", "r.reward", "r.hidden"));
}

// ---- flaky

class FlakyTest : public ServicesTest {
protected:
    // The way the game drives it: reload after every answer, show whatever is ready.
    std::vector<std::string> Run(std::uint64_t seed) {
        // Seeded again in every run, as the sequence moves on with use and a second run would
        // otherwise start in the middle of it.
        Ads::SetMode(AdsMode::Flaky);
        Ads::SetSeed(seed);
        RestartEngine();  // a fresh clock: the same run to the bit
        events.clear();
        // Recorder and game handlers are hooked up after the restart. Frame numbers are recorded,
        // so two runs are equal only if their timing agrees too.
        Record(true);
        InterstitialEvents& i = AdMediation::Interstitial();
        // A failed load, a hidden advert and a failed display each ask for the next load. Without
        // any one of them the cycle would stop the first time that outcome came up, as nothing
        // would ever be ready again.
        i.OnAdLoadFailedEvent.Add([](const std::string& u, const AdError&) { AdMediation::LoadInterstitial(u); });
        i.OnAdHiddenEvent.Add([](const std::string& u, const AdInfo&) { AdMediation::LoadInterstitial(u); });
        i.OnAdDisplayFailedEvent.Add([](const std::string& u, const AdError&, const AdInfo&) { AdMediation::LoadInterstitial(u); });
        AdMediation::OnSdkInitializedEvent().Add([](const SdkConfiguration&) { AdMediation::LoadInterstitial(kInter); });
        AdMediation::InitializeSdk();
        // 80 rounds of 25 frames make 2000 frames, or 40 s, with a look every half second for an
        // advert to show.
        for (int n = 0; n < 80; ++n) {
            if (AdMediation::IsInterstitialReady(kInter)) AdMediation::ShowInterstitial(kInter);
            Frames(25);
        }
        return events;
    }
    // Searches inside the line because a frame number precedes the event. A match adds 1, and a
    // line counts once however often the text occurs in it.
    static int Count(const std::vector<std::string>& v, const std::string& what) {
        int n = 0;
        for (const std::string& s : v) n += s.find(what) != std::string::npos;
        return n;
    }
};

TEST_F(FlakyTest, SameSeedSameAnswersAtTheSameFrames) {
    const std::vector<std::string> a = Run(7);
    const std::vector<std::string> b = Run(7);
    const std::vector<std::string> c = Run(8);
    EXPECT_EQ(a, b);
    // A different seed has to change something, or the equality above would also hold for a mode
    // that ignored the seed.
    EXPECT_NE(a, c);
    // Both answers turn up, and shows that fail to display as well as ones that play.
    EXPECT_GT(Count(a, "i.loaded"), 5);
    EXPECT_GT(Count(a, "i.loadFailed"), 2);
    EXPECT_GT(Count(a, "i.displayFailed"), 0);
    EXPECT_GT(Count(a, "i.hidden"), 2);
}

TEST_F(FlakyTest, DelaysVary) {
    Ads::SetMode(AdsMode::Flaky);
    Ads::SetSeed(3);
    std::vector<float> delays;
    // Draws straight from the generator, with no engine frames. The fixed seed keeps these twenty
    // values the same from run to run.
    for (int n = 0; n < 20; ++n) delays.push_back(Ads::Delay());
    EXPECT_GT(*std::max_element(delays.begin(), delays.end()) - *std::min_element(delays.begin(), delays.end()), 1.0f);
    for (const float d : delays) {
        EXPECT_GE(d, 0.1f);
        EXPECT_LE(d, 4.0f);
    }
}

// ---- secrets

TEST_F(ServicesTest, SecretsAndUnitIdsNeverReachTheLog) {
    // Ten characters and 76 more make 86, a length that passes the key check. The search below
    // looks for the prefix alone, so a shortened key in the log would be caught as well.
    const std::string key = "SECRETkey_" + std::string(76, 'Z');
    const std::string device = "deadbeef-0000-4000-8000-00000000c0de";
    ::setenv("SWAMPJAW_MEDIATION_SDK_KEY", key.c_str(), 1);
    ::setenv("SWAMPJAW_TEST_DEVICE_ID", device.c_str(), 1);
    ::setenv("SWAMPJAW_INTERSTITIAL_UNIT_ID", "unitINTERsecret", 1);
    ::setenv("SWAMPJAW_REWARDED_UNIT_ID", "unitREWARDsecret", 1);
    ::setenv("SWAMPJAW_BANNER_UNIT_ID", "unitBANNERsecret", 1);
    ::setenv("SWAMPJAW_BANNER_NETWORK_UNIT_ID", "unitNETWORKsecret", 1);
    // Starts before the settings are loaded, so messages from reading the environment are searched
    // too.
    LogCapture log;
    const AdSettings s = AdSettings::Load();
    EXPECT_EQ(s.sdkKey, key);
    EXPECT_TRUE(IsSdkKey(s.sdkKey));
    EXPECT_TRUE(IsDeviceUuid(s.testDeviceId));

    // The modes take different paths, and failures write messages of their own, so the whole round
    // is repeated for each.
    for (const AdsMode mode : {AdsMode::Filled, AdsMode::Unfilled, AdsMode::Flaky}) {
        Ads::SetMode(mode);
        // Puts the SDK back to not started, so that each mode goes through initialisation again.
        AdMediation::Reset();
        AdMediation::SetSdkKey(s.sdkKey);
        AdMediation::SetSdkKey(s.sdkKey + "!");  // malformed: reported without its value
        // The second id has one character too many and is reported, while still containing the
        // real one, so printing it would be noticed.
        AdMediation::SetTestDeviceAdvertisingIdentifiers({s.testDeviceId, "x" + s.testDeviceId});
        AdMediation::InitializeSdk();
        // Longer than the 4 s that a flaky delay can reach, so the answer has come before the next
        // request.
        Step(5);
        AdMediation::LoadInterstitial(s.interstitialUnitId);
        AdMediation::LoadRewardedAd(s.rewardedUnitId);
        AdMediation::CreateBanner(s.bannerUnitId, AdViewPosition::TopCenter);
        const BannerView v = BannerAds::CreateBannerView(s.bannerNetworkUnitId, BannerSize::Standard, BannerPosition::Top);
        BannerAds::LoadAd(v, AdRequest{});
        Step(5);
        AdMediation::ShowInterstitial(s.interstitialUnitId);
        Step(3);
        AdMediation::ShowRewardedAd(s.rewardedUnitId);
        Step(3);
    }
    // Shows that the malformed values really were reported; without this, a silent log would pass
    // the search below.
    EXPECT_TRUE(log.Contains("mediation_sdk_key"));  // the warning names the setting
    EXPECT_TRUE(log.Contains("test_device_id"));
    for (const std::string& line : log.Lines())
        for (const std::string& secret : {std::string("SECRETkey_"), device, std::string("unitINTERsecret"),
                                          std::string("unitREWARDsecret"), std::string("unitBANNERsecret"),
                                          std::string("unitNETWORKsecret")})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
    // The environment belongs to the process, so leaving these set would change what later tests
    // load.
    for (const char* name : {"SWAMPJAW_MEDIATION_SDK_KEY", "SWAMPJAW_TEST_DEVICE_ID", "SWAMPJAW_INTERSTITIAL_UNIT_ID",
                             "SWAMPJAW_REWARDED_UNIT_ID", "SWAMPJAW_BANNER_UNIT_ID", "SWAMPJAW_BANNER_NETWORK_UNIT_ID"})
        ::unsetenv(name);
}

// ---- the mediation banner and MREC

TEST_F(ServicesTest, MediationBannerIsCreatedHiddenAndShownOnRequest) {
    StartSdk();
    std::vector<std::string> seen;
    AdMediation::Banner().OnAdLoadedEvent.Add([&](const std::string&, const AdInfo&) { seen.push_back("b.loaded"); });
    AdMediation::MRec().OnAdLoadedEvent.Add([&](const std::string&, const AdInfo&) { seen.push_back("m.loaded"); });
    AdMediation::CreateBanner("banner", AdViewPosition::TopCenter);
    AdMediation::SetBannerBackgroundColor("banner", AdColor{});
    AdMediation::CreateMRec("Here is your id", AdViewPosition::BottomCenter);
    Step(1);
    // Both load without being shown: loading starts on creation and does not make a banner
    // visible.
    EXPECT_THAT(seen, ElementsAre("b.loaded", "m.loaded"));
    EXPECT_FALSE(AdMediation::IsBannerShowing("banner"));
    AdMediation::ShowBanner("banner");
    // Showing and hiding take effect at once, with no frame in between.
    EXPECT_TRUE(AdMediation::IsBannerShowing("banner"));
    AdMediation::HideBanner("banner");
    EXPECT_FALSE(AdMediation::IsBannerShowing("banner"));
    AdMediation::ShowBanner("never-created");  // ignored
    // The request has no effect on any banner but still enters the call record, so the record
    // lists what was asked and not what succeeded.
    EXPECT_EQ(AdMediation::Calls().back().name, "ShowBanner");

    // Changed after start-up, so it applies to the banner created next; the first one stays
    // loaded.
    Ads::SetMode(AdsMode::Unfilled);
    int failed = 0;
    AdMediation::Banner().OnAdLoadFailedEvent.Add([&](const std::string&, const AdError& e) {
        EXPECT_EQ(e.code, AdErrorCode::NoFill);
        ++failed;
    });
    AdMediation::CreateBanner("banner2", AdViewPosition::TopCenter);
    Step(1);
    AdMediation::ShowBanner("banner2");
    EXPECT_EQ(failed, 1);
    // A banner whose load failed has nothing to display, so asking for it does not make it count
    // as showing.
    EXPECT_FALSE(AdMediation::IsBannerShowing("banner2"));
}

}  // namespace
}  // namespace sj::test
