#pragma once
// Clock: the wall clock as the game sees it — the local date and time and its offset from UTC.
// It follows the system clock unless pinned (`--clock`, tests), after which only Advance moves
// it, so a daily reward can be proved over a week in a few frames.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sj {

inline constexpr std::int64_t kTicksPerSecond = 10'000'000;  // a tick is 100 ns
inline constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;

// A local date and time in ticks since 00:00 on 1 January of the year 1, with the local offset
// from UTC at that moment. 0 is the earliest date.
struct DateTime {
    std::int64_t ticks = 0;
    std::int64_t utcOffset = 0;  // local minus UTC, in ticks

    std::int64_t Utc() const { return ticks - utcOffset; }
    // "12/24/2026 10:00:00"
    std::string Text() const;
    // From a civil date and time; nothing when out of range (years 1 to 9999).
    static std::optional<DateTime> FromCivil(int year, int month, int day, int hour, int minute,
                                             int second, std::int64_t utcOffset = 0);
    // "2026-12-24T10:00", optionally with ":ss" and "Z" or "+hh:mm"/"-hh:mm" (no suffix: UTC).
    static std::optional<DateTime> Parse(std::string_view text);
};

class Clock {
public:
    static DateTime Now();
    // The local offset from UTC at the moment `utcTicks` (the pinned offset when pinned).
    static std::int64_t OffsetAt(std::int64_t utcTicks);

    static void Pin(const DateTime& local);  // stop following the system clock
    static void Advance(double seconds);     // a pinned clock only
    static void FollowSystem();
    static bool pinned();
};

}  // namespace sj
