#include "game/ads/ad_pacing.h"

#include <gtest/gtest.h>

#include "tests/game/ads/settings_file.h"

namespace sj::test {
namespace {

// What an interstitial asked for at each moment gets, after what came before it.
TEST(AdPacing, RefusesBeforeTheFirstLevelWithinTheIntervalAndOnResuming) {
    const PacingRules rules;  // 90 s, none before the first level
    AdPacing p;
    EXPECT_EQ(p.Refuse(5, rules), "no level started yet");
    p.LevelStarted();
    EXPECT_EQ(p.Refuse(6, rules), std::nullopt);  // nothing shown yet
    p.AdvertOnScreen(6);
    p.AdvertOnScreen(8);  // hidden 2 s later: the interval counts from here
    EXPECT_EQ(p.Refuse(97.9, rules), "89 s since the last advert (90 s apart)");
    EXPECT_EQ(p.Refuse(98, rules), std::nullopt);

    // A pause gets one request; its second (a second press, home from the pause) and one in
    // the moment of resuming get none.
    p.Paused();
    EXPECT_EQ(p.Refuse(200, rules), std::nullopt);
    EXPECT_EQ(p.Refuse(201, rules), "one per pause");
    p.Resumed(202);
    EXPECT_EQ(p.Refuse(202, rules), "resuming from pause");
    EXPECT_EQ(p.Refuse(202.1, rules), std::nullopt);
    // A pause left by restart or home leaves nothing behind.
    p.Paused();
    p.AdvertOnScreen(300);
    p.PauseEnded();
    EXPECT_EQ(p.Refuse(391, rules), std::nullopt);
}

TEST(AdPacing, TheRulesAreSettings) {
    struct Case {
        const char* json;
        double interval;
        bool beforeFirstLevel;
    };
    for (const Case& c : {
             Case{"{}", 90, false},
             Case{R"({"interstitial_min_interval_s": "30", "interstitial_before_first_level": "true"})", 30, true},
             Case{R"({"interstitial_min_interval_s": "0"})", 0, false},
             // unreadable values keep their defaults
             Case{R"({"interstitial_min_interval_s": "-5", "interstitial_before_first_level": "yes"})", 90, false},
             Case{R"({"interstitial_min_interval_s": "90s"})", 90, false},
         }) {
        SCOPED_TRACE(c.json);
        SettingsFile file("ad_pacing");
        file.Write(c.json);
        const PacingRules rules = PacingRules::Load();
        EXPECT_EQ(rules.minInterval, c.interval);
        EXPECT_EQ(rules.beforeFirstLevel, c.beforeFirstLevel);
    }
}

}  // namespace
}  // namespace sj::test
