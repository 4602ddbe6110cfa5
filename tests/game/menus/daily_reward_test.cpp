/*
 * Drives the daily-reward panel as a player would and checks what it pays, saves, logs and shows.
 * The scene holds an opener that instantiates the panel template, so each opening works on a fresh
 * copy that reads its state from the saved values again. The fixture pins the clock before loading
 * the scene, and the tests then move time by hand between openings. The date tests need no scene:
 * they call the packing and unpacking functions directly and hand the clock back to the system at
 * the end, because a pinned time is shared by the whole process.
 */
#include "game/menus/daily_reward.h"

#include <optional>
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/clock.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/packages/shine_effect.h"
#include "platform/prefs/prefs.h"
#include "platform/services/ad_mediation.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tests/game/ads/unpaced_interstitials.h"
#include "tests/game/menus/menu_flow_scene.h"
#include "tests/support/game_test.h"

namespace sj::test {
namespace {

using namespace menus;

// What the main menu's daily-reward button does: a fresh copy of the panel template.
class DailyRewardOpener : public Behaviour {
public:
    Ref<GameObject> panel;
    void Open() { Instantiate(*panel); }
};
// Runs during static initialization, so the component name is known before a scene that mentions
// it is loaded. The field name must match the one set in Menu().
const bool kOpenerRegistered = RegisterComponent<DailyRewardOpener>("DailyRewardOpener", [](auto& t) {
    t.Field("panel", &DailyRewardOpener::panel);
    t.Op("Open", &DailyRewardOpener::Open);
});

// These differ from the 10, 20 ... 70 that the panel's log lines name, so a check on coins paid
// cannot pass by matching the logged figure.
const int kAmounts[7] = {15, 25, 35, 45, 55, 65, 100};
// Instantiating adds "(Clone)" to the name. Tests look below this path, while the template's own
// references are written below "/DailyReward".
const std::string kCopy = "/DailyReward(Clone)";

std::string Box(int i) { return kCopy + "/Box" + std::to_string(i); }

// The template: seven boxes in a row (a day label, an icon, the amount label, the claimed mark
// hidden), the glow, the collect button not interactable, a close button.
std::string Template() {
    std::vector<ObjectJson> parts;
    Json boxes = Json::array();
    for (int i = 0; i < 7; ++i) {
        const std::string name = "Box" + std::to_string(i);
        // Box centres run from -480 (box 0) to 480 (box 6). At 140 wide and 160 apart they leave
        // gaps of 20 and span -550 to 550, inside the 1280-wide canvas.
        parts.push_back(ObjectJson(name).Layer("UI")
                            .With(ComponentJson("RectTransform").Set("anchoredPosition", {-480 + 160 * i, 100})
                                      .Set("sizeDelta", {140, 180}))
                            .With(ComponentJson("Image"))
                            .Children({Plain("Day", true), Plain("Icon", true),
                                       Plain("Amount", true, {ComponentJson("Text").Set("raycastTarget", false)}),
                                       Plain("Claimed", false)}));
        // The reference is written against the template's root, yet the tests expect the change on
        // the copy's own box, so references inside the template have to follow the copy.
        boxes.push_back("/DailyReward/" + name);
    }
    // The glow ends up over the centre of a box, so it is kept out of hit testing.
    parts.push_back(Plain("Glow", true, {ComponentJson("Image").Set("raycastTarget", false)}));
    // Starting disabled matters: an enabled button after opening proves that the panel's own check
    // found the day due.
    parts.push_back(ObjectJson("Collect").Layer("UI")
                        .With(ComponentJson("RectTransform").Set("anchoredPosition", {0, -250}).Set("sizeDelta", {200, 60}))
                        .With(ComponentJson("Image"))
                        .With(ComponentJson("Button").Set("interactable", false).Set(
                            "onClick", Json::array({Call("/DailyReward", "DailyReward", "CollectReward")}))));
    parts.push_back(Btn("Close", 500, 300, "/DailyReward", "DailyReward", "OnPress_Close"));
    Json amounts = Json::array();
    for (int i = 0; i < 7; ++i) amounts.push_back(kAmounts[i]);
    return ObjectJson("DailyReward").Layer("UI")
        .With(ComponentJson("Canvas").Set("referenceResolution", {1280, 720}).Set("scaleMode", "ScaleWithScreenSize"))
        .With(ComponentJson("RectTransform").Set("anchorMin", {0, 0}).Set("anchorMax", {1, 1}))
        .With(ComponentJson("DailyReward").Set("EachDayReward", amounts).Set("RewardBoxes", boxes)
                  .Set("CollectableBtn", "/DailyReward/Collect").Set("glowObj", "/DailyReward/Glow"))
        .Children(parts)
        .Text();
}

// The menu scene around it: the opener, the audio player and the ad gateway.
std::string Menu() {
    return SceneJson()
        .Add(ObjectJson("Opener").With(ComponentJson("DailyRewardOpener").Set("panel", {{"template", "daily"}})))
        .Add(Audio())
        .Add(Ads())
        .Text();
}

// Ticks are 100 ns, so an hour is 36,000,000,000 of them.
constexpr std::int64_t kHour = 3600 * kTicksPerSecond;

// Text that does not parse fails the test but still yields a default date, so the caller never
// reads an empty optional. ASSERT_TRUE would not compile here, since it needs a function returning
// void.
DateTime At(const char* text) {
    const std::optional<DateTime> t = DateTime::Parse(text);
    EXPECT_TRUE(t) << text;
    return t.value_or(DateTime{});
}

class DailyRewardTest : public GameTest {
protected:
    // The clock is pinned before the scene loads so that dates read afterwards are fixed. The
    // template is added under the key that the opener's field names, and one frame runs before a
    // test touches the scene.
    void Boot(const char* clock = "2026-12-24T10:00") {
        UnpacedInterstitials();
        Clock::Pin(At(clock));
        AddTemplate("daily", Template());
        LoadScenes({{"MainMenu", Menu()}, {"GamePlay", kPlay}});
        Frames(1);
    }
    // Loop tests call this at the head of each case, before they write the case's saved values and
    // call Boot.
    void Fresh() {
        Prefs::Close();
        Restart();
    }
    // Opens a copy, as the main menu's button does.
    DailyReward& Open() {
        Get<DailyRewardOpener>("/Opener").Open();
        // Callers read Due() straight after this with no frame in between, so the panel must have
        // made its check by the time Instantiate returns. The reference is good only until Close()
        // removes the copy.
        return Get<DailyReward>(kCopy);
    }
    // The frame after the press lets the removal take effect. Each copy gets the same name, so a
    // leftover one would make the next lookup by kCopy ambiguous.
    void Close() {
        ASSERT_TRUE(Press(kCopy + "/Close"));
        Frames(1);
        ASSERT_EQ(Find(kCopy), nullptr);
    }
    bool Due() { return Get<Button>(kCopy + "/Collect").interactable; }
    // Opens the panel, claims if the day is due, and closes it: whether it was due.
    bool OpenAndClaim() {
        Open();
        // Read before the press, because claiming disables the button.
        const bool due = Due();
        if (due) {
            EXPECT_TRUE(Press(kCopy + "/Collect"));
        }
        Close();
        return due;
    }
};

// ---- the saved form of a date

TEST(DailyRewardDate, PacksTheUtcTicksWithTheLocalMark) {
    Clock::Pin(At("2026-12-24T10:00"));
    // 2000-01-01 is day 730119 after 0001-01-01: 730119 * 864,000,000,000 ticks = 630822816000000000;
    // with bit 63 set that is 630822816000000000 - 2^63.
    constexpr std::int64_t k2000 = -8'592'549'220'854'775'808;
    struct Case {
        const char* local;
        std::int64_t packed;
    };
    // The first three rows are one moment written with different offsets: 19:30 at -04:30 is 24:00
    // UTC, the start of 2000. The packed value must therefore depend on UTC and not on the local
    // reading.
    for (const Case c : {Case{"2000-01-01T00:00Z", k2000}, Case{"2000-01-01T01:00+01:00", k2000},
                         Case{"1999-12-31T19:30-04:30", k2000},
                         Case{"2000-01-02T00:00Z", k2000 + kTicksPerDay}}) {
        SCOPED_TRACE(c.local);
        EXPECT_EQ(DailyReward::PackDate(At(c.local)), c.packed);
    }
    // Bit 63 makes the number negative, so its saved decimal text starts with a minus sign and the
    // reader has to accept one.
    EXPECT_EQ(std::to_string(k2000).front(), '-');
    // Before 00:00 UTC on 1 January of the year 1, the ticks wrap by 2^62 into bits 0-61.
    const std::int64_t early = DailyReward::PackDate(At("0001-01-01T00:00+02:00"));
    // Midnight at +02:00 is two hours before tick 0, so the UTC ticks are -72,000,000,000. Modulo
    // 2^62 that becomes 2^62 - 72,000,000,000, and bit 63 is then set on top.
    EXPECT_EQ(static_cast<std::uint64_t>(early),
              (std::uint64_t{1} << 63) | static_cast<std::uint64_t>((std::int64_t{1} << 62) - 2 * kHour));
    Clock::FollowSystem();
}

TEST(DailyRewardDate, ReadsBackTheSameMomentInTheLocalOffsetOfThatMoment) {
    struct Case {
        const char* saved;      // the moment written
        const char* offsetNow;  // the offset when read
        std::int64_t shift;     // local ticks read back minus those written
    };
    // In the fourth row 10:00 at +02:00 is 08:00 UTC, which reads 05:00 at -03:00, hence a shift
    // of -5 hours. The last two rows sit at the ends of the range; the year-1 row has negative UTC
    // ticks, so reading it must undo the wrap.
    const Case cases[] = {
        {"2026-12-24T10:00:00Z", "Z", 0},
        {"2026-12-24T10:00:00+01:00", "+01:00", 0},
        {"2026-12-24T10:00:00Z", "+05:30", 5 * kHour + kHour / 2},  // the same moment, seen further east
        {"2026-12-24T10:00:00+02:00", "-03:00", -5 * kHour},
        {"0001-01-01T00:00:00+02:00", "+02:00", 0},
        {"9999-12-31T23:59:59Z", "Z", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.saved) + " read at " + c.offsetNow);
        const DateTime written = At(c.saved);
        // Only the offset of the pinned time matters here. The written date was parsed beforehand
        // and carries its own offset.
        Clock::Pin(At((std::string("2026-12-24T10:00") + c.offsetNow).c_str()));
        const std::optional<DateTime> read = DailyReward::UnpackDate(DailyReward::PackDate(written));
        ASSERT_TRUE(read);
        EXPECT_EQ(read->ticks, written.ticks + c.shift);
        EXPECT_EQ(read->Utc(), written.Utc());
        EXPECT_EQ(read->utcOffset, Clock::Now().utcOffset);
    }
    Clock::FollowSystem();
}

TEST(DailyRewardDate, RefusesValuesThatAreNoSavedDate) {
    Clock::Pin(At("2026-12-24T10:00"));
    // The last value has the right mark bits, but its ticks lie a day past the final second of the
    // year 9999, so the range needs a check besides the bits.
    for (const std::int64_t value : {std::int64_t{0}, std::int64_t{630'822'816'000'000'000},  // bit 63 clear
                                     std::int64_t{-1},                                         // bit 62 set
                                     DailyReward::PackDate(At("9999-12-31T23:59:59Z")) + kTicksPerDay})
        EXPECT_FALSE(DailyReward::UnpackDate(value)) << value;
    Clock::FollowSystem();
}

// ---- the panel

TEST_F(DailyRewardTest, AFirstRunPaysDayOneAtOnceAndSavesTheClaim) {
    // Capturing starts before Boot so that lines logged while the panel opens are included.
    LogCapture log;
    Boot();
    Open();
    EXPECT_TRUE(Due());
    EXPECT_TRUE(log.HasLine("RewardDay: 0"));
    EXPECT_TRUE(log.HasLine("Saving this date to prefs: 12/24/2026 10:00:00"));
    EXPECT_TRUE(log.HasLine("First Time Reward: You have been rewarded 10 coins"));
    EXPECT_TRUE(log.Contains("sysString"));  // nothing saved yet: the earliest date
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(Get<Text>(Box(i) + "/Amount").text, std::to_string(kAmounts[i]) + " Coins");
        EXPECT_FALSE(Active(Box(i) + "/Claimed"));
    }
    ASSERT_NE(Find(Box(0) + "/Glow"), nullptr);
    const auto& glow = Get<RectTransform>(Box(0) + "/Glow");
    EXPECT_EQ(glow.anchoredPosition, Vector2(0, 0));
    // Equal screen centres show that the glow really sits on the box; a zero anchored position
    // alone would depend on the anchors.
    EXPECT_EQ(ScreenRectOf(glow).center(), ScreenRectOf(Object(Box(0))).center());
    const ShineEffect& shine = Get<ShineEffect>(Box(0));
    EXPECT_TRUE(shine.isPlaying());
    EXPECT_TRUE(shine.loop);
    EXPECT_FLOAT_EQ(shine.duration, 2.7f);

    // A balance that is not zero shows that the claim adds to it: 7 + 15 = 22.
    Prefs::SetInt("Cash", 7);
    // Drops the lines from opening, which already include the same "Saving this date" text, so the
    // checks below see only what the press logs.
    log.Clear();
    ASSERT_TRUE(Press(kCopy + "/Collect"));
    EXPECT_EQ(PrefInt("Cash"), 7 + kAmounts[0]);
    EXPECT_TRUE(log.HasLine("Gold Collected"));
    EXPECT_TRUE(log.HasLine("Saving this date to prefs: 12/24/2026 10:00:00"));
    EXPECT_EQ(PrefInt("CurrentDay"), 1);
    EXPECT_EQ(PrefInt("FirstTimeClaim"), 1);
    EXPECT_EQ(PrefText("sysString"), std::to_string(DailyReward::PackDate(Clock::Now())));
    EXPECT_FALSE(Due());  // the same panel claims once
    EXPECT_FALSE(Active(Box(0) + "/Glow"));
    EXPECT_TRUE(Active(Box(0) + "/Claimed"));
    // The template lists no Animator for the mark, so finding one shows that the claim added it.
    EXPECT_NE(Object(Box(0) + "/Claimed").GetComponent<Animator>(), nullptr);
    EXPECT_FALSE(shine.isPlaying());
    Frames(1);
    EXPECT_FALSE(Due());  // and no new check runs until it is opened again
}

TEST_F(DailyRewardTest, AWholeCycleOneDayAtATimeThenDayOneWaitsItsDayToo) {
    Boot();
    int paid = 0;
    ASSERT_TRUE(OpenAndClaim());
    paid += kAmounts[0];
    // Day 7 wraps to index 0, so day one is paid twice and the total is 340 + 15 = 355.
    for (int day = 1; day <= 7; ++day) {
        SCOPED_TRACE(day);
        // A refused opening must leave the saved claim time alone: one more hour makes 24 since
        // the last claim, and the day is then due.
        Clock::Advance(23 * 3600);
        EXPECT_FALSE(OpenAndClaim());
        Clock::Advance(3600);
        LogCapture log;
        DailyReward& panel = Open();
        ASSERT_TRUE(Due());
        const int index = day % 7;
        EXPECT_EQ(panel.currentDay, index);
        EXPECT_EQ(panel.reward, kAmounts[index]);
        EXPECT_TRUE(log.HasLine("You have been rewarded " + std::to_string(10 * (index + 1)) + " coins"));
        EXPECT_FALSE(log.Contains("First Time Reward"));
        // Marks cover the days before the current one. On the wrap to index 0 the range is empty
        // and all seven are hidden again.
        for (int i = 0; i < 7; ++i) EXPECT_EQ(Active(Box(i) + "/Claimed"), i < index) << i;
        ASSERT_TRUE(Press(kCopy + "/Collect"));
        paid += kAmounts[index];
        EXPECT_EQ(PrefInt("CurrentDay"), (index + 1) % 7);
        Close();
    }
    EXPECT_EQ(PrefInt("Cash"), paid);
}

TEST_F(DailyRewardTest, ALongAbsenceAdvancesOneDayAndAClockSetBackPaysNothing) {
    Boot();
    ASSERT_TRUE(OpenAndClaim());
    // Three days pass but only the next reward is paid, and the saved day goes from 1 to 2, not 4.
    Clock::Advance(3 * 24 * 3600);
    ASSERT_TRUE(OpenAndClaim());
    EXPECT_EQ(PrefInt("CurrentDay"), 2);
    EXPECT_EQ(PrefInt("Cash"), kAmounts[0] + kAmounts[1]);

    Clock::Advance(-2 * 24 * 3600);  // two days before the last claim
    EXPECT_FALSE(OpenAndClaim());
    // This puts the clock 23 hours after the last claim. The refused opening while the clock was
    // back must not have moved the saved date, or the next hour would not make the day due.
    Clock::Advance(2 * 24 * 3600 + 23 * 3600);
    EXPECT_FALSE(OpenAndClaim());
    Clock::Advance(3600);
    EXPECT_TRUE(OpenAndClaim());
    EXPECT_EQ(PrefInt("CurrentDay"), 3);
}

TEST_F(DailyRewardTest, TheClaimIsReadBackInTheOffsetOfTheDayItIsOpened) {
    // A claim at 10:00 in Paris; the next morning at 08:00 in New York is 14:00 in Paris: due.
    Boot("2026-12-24T10:00+01:00");
    ASSERT_TRUE(OpenAndClaim());
    // From 09:00 UTC to 13:00 UTC the next day is 28 hours, although the two wall clocks read only
    // 22 hours apart.
    Clock::Pin(At("2026-12-25T08:00-05:00"));
    EXPECT_TRUE(OpenAndClaim());
    // Tokyo at 08:00 the morning after is only ten hours after that claim.
    Clock::Pin(At("2026-12-26T08:00+09:00"));
    // The wall clocks read 24 hours apart, 08:00 to 08:00, but the moments are 13:00 and 23:00 UTC
    // of the same day.
    EXPECT_FALSE(OpenAndClaim());
}

TEST_F(DailyRewardTest, ASavedDateThatCannotBeReadMakesTheDayDue) {
    // The texts cover letters, trailing characters, a lone sign, a number too large for 64 bits, a
    // number without bit 63 and a leading space. Each has to be refused as a whole, not read up to
    // the first bad character.
    for (const char* saved : {"", "abc", "12x", "-", "99999999999999999999", "630822816000000000", " -1"}) {
        SCOPED_TRACE(saved);
        Fresh();
        Prefs::SetInt("CurrentDay", 3);
        Prefs::SetInt("FirstTimeClaim", 1);
        Prefs::SetString("sysString", saved);
        LogCapture log;
        Boot();
        DailyReward& panel = Open();
        EXPECT_TRUE(log.Contains("is not a saved date"));
        // The fallback is tick 0, so far more than a day has passed and the reward is due.
        EXPECT_EQ(panel.lastRewardTime.ticks, 0);
        EXPECT_TRUE(Due());
        EXPECT_TRUE(log.HasLine("You have been rewarded 40 coins"));
        EXPECT_EQ(panel.reward, kAmounts[3]);
    }
}

TEST_F(DailyRewardTest, ASavedDayOutsideTheCycleIsTakenAsTheNearestDay) {
    struct Case {
        int saved, day;
    };
    // Out-of-range days are clamped, not wrapped: 9 becomes 6, where 9 % 7 would give 2.
    for (const Case c : {Case{9, 6}, Case{-2, 0}}) {
        SCOPED_TRACE(c.saved);
        Fresh();
        Prefs::SetInt("CurrentDay", c.saved);
        Prefs::SetInt("FirstTimeClaim", 1);
        LogCapture log;
        Boot();
        EXPECT_EQ(Open().currentDay, c.day);
        EXPECT_TRUE(log.Contains("Saved CurrentDay " + std::to_string(c.saved) + " is outside 0..6"));
        EXPECT_TRUE(Due());  // nothing saved: the last claim counts as the earliest date
    }
}

TEST_F(DailyRewardTest, CloseShowsAnInterstitialAndRemovesTheCopy) {
    Boot();
    Step(1);  // the adverts load
    Open();
    Close();
    // The count covers the opening as well as the close, so exactly one also means that opening
    // the panel shows no interstitial.
    int shown = 0;
    for (const ServiceCall& c : AdMediation::Calls()) shown += c.name == "ShowInterstitial";
    EXPECT_EQ(shown, 1);
}

}  // namespace
}  // namespace sj::test
