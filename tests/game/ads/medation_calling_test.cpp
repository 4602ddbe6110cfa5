/*
 * Runs the advert gateway, MedationCalling, against the simulated ad service and checks what it
 * asks for, what it pays and what it logs. Run starts the program on a menu or play scene that
 * carries the gateway; a test then asks for an advert through the gateway or a screen, and Step
 * lets the service load, show, reward and hide it. Results are read from the service's call list,
 * the saved prefs and the captured log. Settings and the service's mode must be in place before
 * the scene loads, because the gateway makes its first requests at start-up.
 */
#include "game/ads/medation_calling.h"

#include <climits>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include "game/common/pref_keys.h"
#include "game/level/ui_manager.h"
#include "game/menus/level_selection_mine.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/prefs/prefs.h"
#include "platform/services/ad_mediation.h"
#include "platform/services/ads_mode.h"
#include "tests/game/ads/unpaced_interstitials.h"
#include "tests/game/ads/settings_file.h"
#include "tests/game/util/object_count.h"
#include "tests/support/game_test.h"
#include "tests/support/scene_json.h"

namespace sj::test {
namespace {

const std::string kKey = std::string(40, 'K') + "_" + std::string(45, '7');  // 86 characters
constexpr const char* kDevice = "0f8fad5b-d9cb-469f-a165-70867728950e";

// The gateway as the menu scene and the play scene both carry it; the play scene's HUD is kept
// inactive so that only the reward calls reach it.
ObjectJson Ads() {
    return ObjectJson("Ads").With(ComponentJson("MedationCalling").Set("InterstitialAdUnitId", "inter-unit")
                                      .Set("RewardedAdUnitId", "reward-unit").Set("BannerAdUnitId", "banner-unit"));
}
const std::string kMenu = SceneJson().Add(ObjectJson("Title")).Add(Ads()).Text();
const std::string kPlay =
    SceneJson().Add(ObjectJson("HUD").Active(false).With(ComponentJson("UiManager"))).Add(Ads()).Text();

// A UI element of `components` that fills its parent (with none: the RectTransform alone).
ObjectJson Element(const std::string& name, const ComponentJson& rect, const std::vector<ComponentJson>& components = {}) {
    ObjectJson element = ObjectJson(name);
    element.With(rect);
    for (const ComponentJson& c : components) element.With(c);
    return element;
}

// The menu with its level panel: three numbered levels, each with its lock and video badge.
ObjectJson LevelButton(int n) {
    const ComponentJson rect("RectTransform");
    // Levels 1 to 3 land at x = -150, 0 and 150; at 120 wide they leave gaps of 30.
    const ComponentJson at = ComponentJson("RectTransform").Set("anchoredPosition", {n * 150 - 300, 0}).Set("sizeDelta", {120, 120});
    return Element("L" + std::to_string(n), at, {ComponentJson("Image"), ComponentJson("Button")})
        .Layer("UI")
        .Child(Element("Label", rect, {ComponentJson("Text").Set("text", std::to_string(n))}))
        .Child(Element("Lock", rect, {ComponentJson("Image")}))
        .Child(Element("Badge", rect, {ComponentJson("Image")}));
}
// The lambda is called on the spot, so the text is built once. LevelSelection_mine finds its parts
// by path, so the names given to the children below, and the "L" plus number from LevelButton,
// must match the paths set here.
const std::string kMenuWithLevels = [] {
    const ComponentJson rect("RectTransform");
    const ComponentJson fill = ComponentJson("RectTransform").Set("anchorMin", {0, 0}).Set("anchorMax", {1, 1});
    return SceneJson()
        .Add(ObjectJson("Canvas").Layer("UI")
                 .With(ComponentJson("Canvas"))
                 .With(fill)
                 .Child(Element("Levels", fill,
                                {ComponentJson("LevelSelection_mine").Set("CashTxt", "/Canvas/Levels/Cash")
                                     .Set("glowObj", "/Canvas/Levels/Glow").Set("Playbtn", "/Canvas/Levels/Play")
                                     .Set("Levels", {"/Canvas/Levels/L1", "/Canvas/Levels/L2", "/Canvas/Levels/L3"})})
                            .Child(Element("Cash", rect, {ComponentJson("Text")}))
                            .Child(Element("Glow", rect, {ComponentJson("Image")}))
                            .Child(Element("Play", ComponentJson("RectTransform").Set("anchoredPosition", {0, -250}),
                                           {ComponentJson("Image"), ComponentJson("Button")}))
                            .Child(LevelButton(1))
                            .Child(LevelButton(2))
                            .Child(LevelButton(3))))
        .Add(Ads())
        .Text();
}();

class MedationCallingTest : public GameTest {
protected:
    // The key and the device id come from the test's settings file.
    void SetUp() override {
        // Written before each test's Run, since the gateway takes its key and ids from this file
        // at start-up. A test that needs more settings writes the file again before it calls Run.
        WriteSettings("");
        for (const char* name : {"SWAMPJAW_MEDIATION_SDK_KEY", "SWAMPJAW_TEST_DEVICE_ID",
                                 "SWAMPJAW_INTERSTITIAL_UNIT_ID", "SWAMPJAW_REWARDED_UNIT_ID", "SWAMPJAW_BANNER_UNIT_ID"})
            ASSERT_EQ(std::getenv(name), nullptr) << name << " is set in this environment: the test needs it unset";
    }
    // The mode is set through a static call and not on the fixture, so a test that ran Unfilled or
    // Flaky puts it back for the next one.
    void TearDown() override { Ads::SetMode(AdsMode::Filled); }
    // The text in `more` goes in unchanged after the device id, so it has to begin with a comma,
    // as in ", \"rewarded_unit_id\": \"x\"". An empty string leaves just the key and the device
    // id.
    void WriteSettings(const std::string& more) {
        settings_.Write(std::string("{\"mediation_sdk_key\": \"") + kKey + "\", \"test_device_id\": \"" + kDevice +
                        "\"" + more + "}");
    }
    SettingsFile settings_{"medation_calling"};
    // A new run of the program on `scene` with an empty store, its adverts loaded when `mode`
    // fills them.
    void Run(const std::string& scene, AdsMode mode = AdsMode::Filled, const std::string& menu = kMenu) {
        Prefs::Close();
        Restart();
        UnpacedInterstitials();
        // Has to come before LoadScenes: the gateway asks for its first adverts as the scene
        // starts, and the mode decides whether those loads succeed.
        Ads::SetMode(mode);
        const std::string other = scene == "MainMenu" ? "GamePlay" : "MainMenu";
        // The first scene in the list is the one the program starts on; the other is there for
        // LoadFromFrame to switch to.
        LoadScenes({{scene, scene == "MainMenu" ? menu : kPlay}, {other, other == "MainMenu" ? menu : kPlay}});
        Step(1);
    }
    // Loads a scene the way a button does: asked for inside a frame, switched at its end.
    void LoadFromFrame(const std::string& name) {
        SceneManager::LoadScene(name);
        Frames(1);
        // A failed ASSERT in a helper returns from the helper only. The calling test carries on,
        // already marked as failed.
        ASSERT_EQ(SceneName(), name);
    }
    int Count(const std::string& name) { return CountNamed(engine(), name); }
    // Usable only after Run, as it dereferences the current instance. Ask for it again after
    // another Run, because the program has been started anew.
    MedationCalling& Gateway() { return *MedationCalling::Instance.get(); }
    // The play scene's HUD, which asks for its rewards through its own button operations.
    UiManager& Hud() { return Get<UiManager>("/HUD"); }

    // With no unit given, calls for all units are counted. The list begins afresh with each Run,
    // which is why the reward table below can expect the same 3 loads in each row.
    static int Requests(const std::string& name, const std::string& unit = "") {
        int n = 0;
        for (const ServiceCall& c : AdMediation::Calls())
            if (c.name == name && (unit.empty() || c.unit == unit)) ++n;
        return n;
    }
    // Counts whole lines that are equal to `line`, so a longer message that merely contains it
    // does not count.
    static int Lines(const LogCapture& log, const std::string& line) {
        int n = 0;
        for (const std::string& l : log.Lines()) n += l == line;
        return n;
    }
};

TEST_F(MedationCallingTest, StartUpUsesTheSettingsLoadsBothKindsAndLogsNoSecret) {
    // Created before Run, so that the lines written during start-up are captured too.
    LogCapture log;
    Run("MainMenu");
    const std::vector<ServiceCall>& calls = AdMediation::Calls();
    // Guards the indexing below. Six calls are the key, the test device, the initialisation and
    // one request each for the interstitial, the rewarded advert and the MRec. The first three are
    // checked by position, because the key and the device must be set before the SDK starts.
    ASSERT_GE(calls.size(), 6u);
    EXPECT_EQ(calls[0].name, "SetSdkKey");
    EXPECT_EQ(calls[1].name, "SetTestDeviceAdvertisingIdentifiers");
    EXPECT_EQ(calls[2].name, "InitializeSdk");
    EXPECT_EQ(Requests("LoadInterstitial", "inter-unit"), 1);
    EXPECT_EQ(Requests("LoadRewardedAd", "reward-unit"), 1);
    // Neither the scene nor the settings name an MRec unit, so the component's own text arrives as
    // the unit.
    EXPECT_EQ(Requests("CreateMRec", "Here is your id"), 1);
    EXPECT_EQ(Requests("CreateBanner"), 0);  // the banner waits for its own start-up
    EXPECT_TRUE(AdMediation::IsInterstitialReady("inter-unit"));
    EXPECT_TRUE(AdMediation::IsRewardedAdReady("reward-unit"));
    EXPECT_EQ(host().sleepTimeout, Screen::NeverSleep);
    for (const char* line : {"Ad mediation SDK initialised", "Interstitial loaded", "Rewarded Loaded", "Rewarded ad loaded"})
        EXPECT_TRUE(log.HasLine(line)) << line;
    // The key was good (the stand-in says so otherwise), and no line shows it or an id.
    EXPECT_FALSE(log.Contains("SDK key"));
    for (const std::string& secret : {kKey, std::string(kDevice), std::string("inter-unit"), std::string("reward-unit")})
        EXPECT_FALSE(log.Contains(secret)) << secret;
}

TEST_F(MedationCallingTest, AUnitIdFromTheSettingsWinsOverTheScenes) {
    WriteSettings(", \"rewarded_unit_id\": \"rewarded-from-settings\"");
    Run("MainMenu");
    EXPECT_EQ(Requests("LoadRewardedAd", "rewarded-from-settings"), 1);
    // No setting names the interstitial, so the scene's id stays: each unit is overridden on its
    // own.
    EXPECT_EQ(Requests("LoadInterstitial", "inter-unit"), 1);
}

TEST_F(MedationCallingTest, OneGatewayPerRunAcrossSceneLoadsAndEachRewardPaidOnce) {
    LogCapture log;
    Run("GamePlay");  // the play scene started directly
    MedationCalling* const first = &Gateway();
    // Both scenes carry an Ads object, so each load brings a second gateway. After two frames the
    // newcomer must be gone, and the same pointer shows that the first one survived.
    for (const char* next : {"MainMenu", "GamePlay"}) {
        LoadFromFrame(next);
        Frames(2);
        EXPECT_EQ(Count("Ads"), 1) << next;
        EXPECT_EQ(&Gateway(), first) << next;
    }
    EXPECT_EQ(Requests("InitializeSdk"), 1);
    // A gateway copy that was removed but still listened to the service would show up here as a
    // second reward line.
    Hud().ReviveViaAd();
    Step(3);
    EXPECT_EQ(Lines(log, "Rewarded ad received reward"), 1);
    EXPECT_EQ(Lines(log, "Revive rewarded"), 1);
}

TEST_F(MedationCallingTest, EachRewardGoesToItsScreenOrIsDropped) {
    // Hud asks through the HUD's own button operations. HudGoneBeforeTheReward does the same, then
    // destroys the HUD while the advert runs. NoScreen asks the gateway directly and passes no
    // callback.
    enum class Asker { Hud, HudGoneBeforeTheReward, NoScreen };
    struct Case {
        AdReward kind;
        Asker asker;
        // An empty value leaves the balance unwritten, so that row shows the reward starting from
        // nothing.
        std::optional<int> cashBefore;
        int coins;          // collected in the level before the advert
        bool outOfTime;     // the game stopped by the out-of-time offer
        const char* line;   // "" when nothing is rewarded
        int cashAfter;
        float scaleAfter;
    };
    // In the doubleCash rows the 40 collected coins reach the balance with or without the reward:
    // 5 + 40 = 45. The reward adds 40 more, giving 85, and is lost when the HUD is gone. A stopped
    // game stays at scale 0 if the HUD that should resume it no longer exists. Free cash adds 1000
    // with no screen at all, and a balance of INT_MAX - 10 stops at INT_MAX and does not wrap
    // round.
    const Case cases[] = {
        {AdReward::revive, Asker::Hud, 5, 0, false, "Revive rewarded", 5, 1},
        {AdReward::moreTime, Asker::Hud, 5, 0, true, "Give More Time rewarded", 5, 1},
        {AdReward::doubleCash, Asker::Hud, 5, 40, false, "TwoXCoins rewarded", 85, 1},
        {AdReward::revive, Asker::HudGoneBeforeTheReward, 5, 0, false, "", 5, 1},
        {AdReward::moreTime, Asker::HudGoneBeforeTheReward, 5, 0, true, "", 5, 0},
        {AdReward::doubleCash, Asker::HudGoneBeforeTheReward, 5, 40, false, "", 45, 1},
        {AdReward::doubleCash, Asker::NoScreen, 5, 0, false, "", 5, 1},  // nobody to pay it
        {AdReward::unlockLevel, Asker::NoScreen, 5, 0, false, "", 5, 1},  // no level-selection screen
        {AdReward::freeCash, Asker::NoScreen, std::nullopt, 0, false, "Cash rewarded", 1000, 1},
        {AdReward::freeCash, Asker::NoScreen, 250, 0, false, "Cash rewarded", 1250, 1},
        {AdReward::freeCash, Asker::NoScreen, INT_MAX - 10, 0, false, "Cash rewarded", INT_MAX, 1},  // an edited balance
    };
    const char* const rewardLines[] = {"Revive rewarded", "Give More Time rewarded", "TwoXCoins rewarded", "Cash rewarded",
                                       "Next Level rewarded"};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(c.kind) << " asker " << static_cast<int>(c.asker));
        Run("GamePlay");
        // Set before AddCoins, so that the coins are added to this balance.
        if (c.cashBefore) Prefs::SetInt(keys::Cash, *c.cashBefore);
        if (c.coins) Hud().AddCoins(c.coins);
        if (c.outOfTime) Time::SetTimeScale(0);
        // Starts after the set-up of the row, so it holds only what the advert itself causes.
        LogCapture log;
        // The last branch takes any HUD row that is neither revive nor moreTime, so a row with a
        // new kind needs its own branch here.
        if (c.asker == Asker::NoScreen) Gateway().ShowRewardedAd(c.kind);
        else if (c.kind == AdReward::revive) Hud().ReviveViaAd();
        else if (c.kind == AdReward::moreTime) Hud().MoreTimeViaAd();
        else Hud().DoubleCoinsViaAds();
        EXPECT_TRUE(log.HasLine("RewardedShowing"));
        // The reward arrives during the Step below, so the HUD disappears between asking and being
        // paid.
        if (c.asker == Asker::HudGoneBeforeTheReward) sj::Destroy(Object("/HUD"));
        Step(3);  // the advert runs its time even while the game is stopped
        EXPECT_EQ(Lines(log, "Rewarded ad received reward"), 1);
        // All five lines are checked in each row, so a reward paid as the wrong kind is caught as
        // well. The empty string matches none of them, which makes each expected count 0.
        for (const char* line : rewardLines) EXPECT_EQ(Lines(log, line), std::string(line) == c.line ? 1 : 0) << line;
        EXPECT_EQ(Prefs::GetInt(keys::Cash), c.cashAfter);
        EXPECT_EQ(Time::timeScale(), c.scaleAfter);
        EXPECT_EQ(Gateway().rewardType, c.kind);  // kept after the reward
        EXPECT_EQ(Requests("LoadRewardedAd"), 3);  // at start-up, at the showing, when hidden
        // One row ends with the game still stopped, so the scale is put back before the next.
        Time::SetTimeScale(1);
    }
}

TEST_F(MedationCallingTest, AWatchedUnlockVideoOpensTheNextLevelOfThePanel) {
    LogCapture log;
    // The unlock reward needs a level panel to receive it. On a scene without one it is dropped,
    // as the unlockLevel row above shows.
    Run("MainMenu", AdsMode::Filled, kMenuWithLevels);
    ASSERT_TRUE(LevelSelection_mine::instance);
    LevelSelection_mine::instance->ShowRewardedVideoForLevel();
    Step(3);
    EXPECT_EQ(Lines(log, "Next Level rewarded"), 1);
    EXPECT_EQ(PrefInt(keys::UnlockedLevels(0)), 1);
}

// A screen that shows the balance and asks for free coins.
struct CoinScreen : Behaviour {
    int seen = -1;  // "Cash" when the reward reached the screen
    // Reads the stored balance at the moment it is called, so a result of 1000 proves both that
    // the callback ran and that the coins were saved before it.
    void Refresh() { seen = Prefs::GetInt(keys::Cash); }
};

TEST_F(MedationCallingTest, FreeCoinsArePaidFirstThenTheAskingScreenHearsOfThemWhileItLives) {
    for (const bool gone : {false, true}) {
        SCOPED_TRACE(gone ? "screen gone" : "screen there");
        Run("MainMenu");
        CoinScreen& screen = Object("/Title").AddComponent<CoinScreen>();
        Gateway().ShowRewardedAd(AdReward::freeCash, OnRewardEarned(screen, &CoinScreen::Refresh));
        if (gone) sj::Destroy(Object("/Title"));
        Step(3);
        EXPECT_EQ(Prefs::GetInt(keys::Cash), 1000);
        // When the object was destroyed `screen` refers to a component that no longer exists, so
        // it must not be read.
        if (!gone) {
            EXPECT_EQ(screen.seen, 1000);
        }
    }
}

// However the service repeats itself, one advert of ours watched pays one reward.
TEST_F(MedationCallingTest, OneAdvertWatchedPaysOneReward) {
    struct Case {
        const char* what;
        bool show;           // an advert of ours is shown and watched
        int repeats;         // further reward notifications while it is on screen
        bool strayAfter;     // one more after it was hidden
        int cash;
    };
    const Case cases[] = {
        {"watched", true, 0, false, 1000},
        {"a repeated notification", true, 2, false, 1000},
        {"a stray one after it closed", true, 0, true, 1000},
        {"a stray one with none shown", false, 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Run("MainMenu");
        RewardedEvents& events = AdMediation::Rewarded();
        int repeats = c.repeats;
        // Raising the event inside its own handler calls this function again, so the count drops
        // before each Raise to make the nesting end. With 2 repeats the true reward raises the
        // first extra one, whose handler raises the second, and that one finds 0 left.
        std::function<void()> repeat = [&] {
            while (repeats > 0) {
                --repeats;
                events.OnAdReceivedRewardEvent.Raise("reward-unit", AdRewardInfo{}, AdInfo{});
            }
        };
        events.OnAdReceivedRewardEvent.Add([&](const std::string&, const AdRewardInfo&, const AdInfo&) { repeat(); });
        LogCapture log;
        if (c.show) Gateway().ShowRewardedAd(AdReward::freeCash);
        else Gateway().rewardType = AdReward::freeCash;
        Step(3);
        if (c.strayAfter) events.OnAdReceivedRewardEvent.Raise("reward-unit", AdRewardInfo{}, AdInfo{});
        EXPECT_EQ(Prefs::GetInt(keys::Cash), c.cash);
        // 1000 / 1000 expects one line and 0 / 1000 expects none, so the log has to agree with the
        // balance.
        EXPECT_EQ(Lines(log, "Cash rewarded"), c.cash / 1000);
    }
}

// Services deliver the reward and the hidden notification in either order: a flaky stand-in
// sends every other reward just after hidden. Each pays once; one long after pays nothing.
TEST_F(MedationCallingTest, ARewardJustAfterItsAdvertWasHiddenIsPaidOnce) {
    Run("MainMenu", AdsMode::Flaky);
    std::vector<std::string> order;
    AdMediation::Rewarded().OnAdHiddenEvent.Add([&](const std::string&, const AdInfo&) { order.push_back("hidden"); });
    AdMediation::Rewarded().OnAdReceivedRewardEvent.Add(
        [&](const std::string&, const AdRewardInfo&, const AdInfo&) { order.push_back("reward"); });
    int cash = 0;
    // Four entries are two adverts, each with one reward and one hidden notification. A showing
    // that records nothing leaves the list as it was, and the loop asks again.
    while (order.size() < 4) {
        Gateway().ShowRewardedAd(AdReward::freeCash);
        Step(3);
        if (order.size() % 2 == 1) order.clear();  // a display that failed, or a load: try again
        cash = Prefs::GetInt(keys::Cash);
    }
    // The first advert pays before it is hidden, the second after it, and both pay: 2 x 1000
    // coins.
    EXPECT_EQ(order, (std::vector<std::string>{"reward", "hidden", "hidden", "reward"}));
    EXPECT_EQ(cash, 2000);
    // Both adverts have had their reward by now, so this further notification has nothing left to
    // pay.
    AdMediation::Rewarded().OnAdReceivedRewardEvent.Raise("reward-unit", AdRewardInfo{}, AdInfo{});
    Step(1);
    EXPECT_EQ(Prefs::GetInt(keys::Cash), 2000);
}

TEST_F(MedationCallingTest, AFlakyServicePaysOncePerAdvertThatRan) {
    Run("MainMenu", AdsMode::Flaky);
    int displayed = 0;
    // Counts the adverts that really came on screen, since a flaky service may fail to load or to
    // display one. The balance is compared with this number and not with the 30 requests.
    AdMediation::Rewarded().OnAdDisplayedEvent.Add([&](const std::string&, const AdInfo&) { ++displayed; });
    for (int i = 0; i < 30; ++i) {
        Gateway().ShowRewardedAd(AdReward::freeCash);
        Step(3);
    }
    // Without this, a run in which no advert appeared would pass the next check as 0 == 0.
    EXPECT_GT(displayed, 0);
    EXPECT_EQ(Prefs::GetInt(keys::Cash), 1000 * displayed);
}

TEST_F(MedationCallingTest, NothingLoadedShowsNothingAndKeepsTheAskedReward) {
    Run("GamePlay", AdsMode::Unfilled);
    LogCapture log;
    // Taken after Run, because start-up has already made requests of its own. What matters is that
    // the count does not rise when the show is refused.
    const int loads = Requests("LoadInterstitial");
    Gateway().ShowInterstitial();
    Gateway().ShowRewardedAd(AdReward::revive);
    EXPECT_TRUE(log.HasLine("Ad not ready"));
    EXPECT_TRUE(log.HasLine("Reward Ad not ready"));
    // Neither count can be negative, so a sum of 0 means that both are 0.
    EXPECT_EQ(Requests("ShowInterstitial") + Requests("ShowRewardedAd"), 0);
    EXPECT_EQ(Requests("LoadInterstitial"), loads);           // no load of its own...
    EXPECT_TRUE(Gateway().IsInvoking("LoadInterstitial"));  // ...the pending retry stays
    Step(3);
    EXPECT_EQ(Gateway().rewardType, AdReward::revive);
    // Payment lines end in the lower-case word, as in "Revive rewarded", while the load messages
    // start with a capital "Rewarded" and do not match.
    EXPECT_FALSE(log.Contains("rewarded"));
}

TEST_F(MedationCallingTest, FailedLoadsRetryAfterGrowingDelaysWithoutEnd) {
    LogCapture log;
    Run("MainMenu", AdsMode::Unfilled);
    // The service's failures and the gateway's load requests, in game seconds.
    std::vector<double> failures, loads;
    AdMediation::Interstitial().OnAdLoadFailedEvent.Add(
        [&](const std::string&, const AdError&) { failures.push_back(engine().time().time); });
    auto watchLoads = [&](double seconds) {
        // Adding 0.5 rounds to the nearest whole number of frames, so an inexact division cannot
        // lose one.
        for (int f = 0; f < static_cast<int>(seconds / kFrame + 0.5); ++f) {
            const int before = Requests("LoadInterstitial");
            Frames(1);
            // The time is read after the frame in which the request was made, so it is exact only
            // to about a frame. The tolerance of 0.03 s below allows for that.
            if (Requests("LoadInterstitial") > before) loads.push_back(engine().time().time);
        }
    };
    // The six waits checked below add up to 4 + 8 + 16 + 32 + 64 + 64 = 188 s, so 200 s is long
    // enough to see them all.
    watchLoads(200);
    // The loop below reads up to failures[5] and loads[6]; these two checks keep the indexes in
    // range.
    ASSERT_GE(failures.size(), 7u);
    ASSERT_GE(loads.size(), 7u);
    // The first failure and its retry 2 s later came before the watch began.
    const double expected[] = {4, 8, 16, 32, 64, 64};
    // failures[0] is the second failure, and loads[i + 1] is the retry that answers failures[i].
    // The wait is 2 to the power of the failure's number, up to 64 s: the second waits 4 s, the
    // sixth 64 s, and the seventh 64 s again.
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(loads[i + 1] - failures[i], expected[i], 0.03) << "failure " << i + 2;
    // The count keeps rising after the wait has reached its limit.
    EXPECT_GE(Gateway().interstitialRetryAttempt, 7);
    EXPECT_TRUE(log.HasLine("Interstitial failed to load with error code: 204"));
    EXPECT_TRUE(log.HasLine("Load failed: 204\nRetrying in 8s..."));  // the third rewarded failure
    EXPECT_TRUE(log.HasLine("Rewarded ad failed to load with error code: 204"));
    EXPECT_TRUE(log.HasLine("Load failed: 204\nRetrying in 64s..."));

    // A load that comes through resets the count: the next failure waits 2 s again.
    Ads::SetMode(AdsMode::Filled);
    // The retry still pending was set for at most 64 s, so 65 s is enough for it to run, this time
    // with a service that fills it.
    watchLoads(65);
    ASSERT_TRUE(log.HasLine("Interstitial loaded"));
    EXPECT_EQ(Gateway().interstitialRetryAttempt, 0);
    // Emptied so that loads[0] is the answer to the failure raised by hand below.
    loads.clear();
    const double failedAt = engine().time().time;
    // The service now fills its requests, so the failure is raised directly on the event that the
    // gateway listens to.
    AdMediation::Interstitial().OnAdLoadFailedEvent.Raise("inter-unit", AdError{});
    watchLoads(3);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_NEAR(loads[0] - failedAt, 2, 0.03);
}

TEST_F(MedationCallingTest, ShowingAnInterstitialAsksForTheNextAtOnceAndAgainWhenHidden) {
    LogCapture log;
    Run("MainMenu");
    // Marks where the start-up calls end, so that the three calls made by the showing can be
    // checked by position.
    const std::size_t shownAt = AdMediation::Calls().size();
    Gateway().ShowInterstitial();
    const std::vector<ServiceCall>& calls = AdMediation::Calls();
    ASSERT_EQ(calls.size(), shownAt + 3);
    // The gateway asks whether an advert is ready before it shows one, and requests the next only
    // after the showing.
    EXPECT_EQ(calls[shownAt].name, "IsInterstitialReady");
    EXPECT_EQ(calls[shownAt + 1].name, "ShowInterstitial");
    EXPECT_EQ(calls[shownAt + 2].name, "LoadInterstitial");
    EXPECT_TRUE(log.HasLine("Showing"));
    Step(3);
    EXPECT_TRUE(log.HasLine("Interstitial dismissed"));
    // One load at start-up, one at the showing and one when the advert was hidden.
    EXPECT_EQ(Requests("LoadInterstitial"), 3);
    EXPECT_TRUE(AdMediation::IsInterstitialReady("inter-unit"));
}

TEST_F(MedationCallingTest, BannerTogglesNameTheNextAction) {
    LogCapture log;
    Run("MainMenu");
    // Banners are not part of the gateway's start-up, so the test starts them itself and gives the
    // load a second to finish.
    Gateway().InitializeBannerAds();
    Step(1);
    EXPECT_EQ(Requests("CreateBanner", "banner-unit"), 1);
    EXPECT_EQ(Requests("SetBannerBackgroundColor", "banner-unit"), 1);
    EXPECT_TRUE(log.HasLine("Banner ad loaded"));

    // Drops the start-up lines, because the whole log is compared after the two toggles.
    log.Clear();
    Gateway().ToggleBannerVisibility();
    EXPECT_TRUE(AdMediation::IsBannerShowing("banner-unit"));
    EXPECT_TRUE(Gateway().isBannerShowing);
    Gateway().ToggleBannerVisibility();
    EXPECT_FALSE(AdMediation::IsBannerShowing("banner-unit"));
    EXPECT_FALSE(Gateway().isBannerShowing);
    // Each line names what the next toggle will do: the first toggle shows the banner and logs
    // "Hide Banner", the second hides it and logs "Show Banner".
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Hide Banner", "Show Banner"}));

    Gateway().ShowBanner();  // shows it without touching the toggle's state
    EXPECT_TRUE(AdMediation::IsBannerShowing("banner-unit"));
    // The flag records the toggle's state and not what is on screen, so after ShowBanner the two
    // differ.
    EXPECT_FALSE(Gateway().isBannerShowing);
}

}  // namespace
}  // namespace sj::test
