/*
 * Checks the parsing of local dates with an optional UTC offset, and a clock that can be pinned
 * for tests. Ticks are 100 ns steps counted from the start of year 1. The pinned clock is shared
 * state, so a test that pins it has to hand it back to the system.
 */
#include "platform/core/clock.h"

#include <gtest/gtest.h>

namespace sj {
namespace {

TEST(ClockTest, ParsesLocalDateAndTime) {
    struct Case {
        const char* text;
        bool ok;
        const char* shown;
        std::int64_t offsetMinutes;
    };
    // The offset is stored beside the local time and doesn't shift it: 23:59:59+05:30 still shows
    // 23:59:59, with 5 * 60 + 30 = 330 minutes kept apart.
    const Case cases[] = {
        {"2026-12-24T10:00", true, "12/24/2026 10:00:00", 0},
        {"2026-12-24T10:00:07Z", true, "12/24/2026 10:00:07", 0},
        {"2024-02-29T23:59:59+05:30", true, "2/29/2024 23:59:59", 330},
        {"0001-01-01T00:00-01:00", true, "1/1/1 00:00:00", -60},
        {"2023-02-29T10:00", false, "", 0},   // no such day
        {"2026-12-24T24:00", false, "", 0},
        {"2026-12-24 10:00", false, "", 0},
        {"2026-12-24T10:00+5", false, "", 0},
        {"2026-12-24T10:00junk", false, "", 0},
        {"", false, "", 0},
    };
    for (const Case& c : cases) {
        const auto t = DateTime::Parse(c.text);
        ASSERT_EQ(t.has_value(), c.ok) << c.text;
        if (!t) continue;
        EXPECT_EQ(t->Text(), c.shown) << c.text;
        EXPECT_EQ(t->utcOffset, c.offsetMinutes * 60 * kTicksPerSecond) << c.text;
    }
    EXPECT_EQ(DateTime::Parse("0001-01-01T00:00")->ticks, 0);
    // The Unix epoch, as 100 ns ticks since the year 1.
    EXPECT_EQ(DateTime::Parse("1970-01-01T00:00")->ticks, 621'355'968'000'000'000);
}

TEST(ClockTest, APinnedClockMovesOnlyWhenAdvanced) {
    Clock::Pin(*DateTime::Parse("2026-12-31T23:00+01:00"));
    EXPECT_TRUE(Clock::pinned());
    Clock::Advance(3600);
    // One hour after 23:00 local time crosses into the new year; the +01:00 offset is kept and not
    // added again.
    EXPECT_EQ(Clock::Now().Text(), "1/1/2027 00:00:00");
    EXPECT_EQ(Clock::OffsetAt(0), 3600 * kTicksPerSecond);
    Clock::Advance(-86400.0 * 2);
    EXPECT_EQ(Clock::Now().Text(), "12/30/2026 00:00:00");
    // Without this, later code in the same process would go on reading the pinned time.
    Clock::FollowSystem();
    EXPECT_FALSE(Clock::pinned());
    EXPECT_GT(Clock::Now().ticks, DateTime::Parse("2026-01-01T00:00")->ticks);
}

}  // namespace
}  // namespace sj
