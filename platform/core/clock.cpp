/*
 * Tells the local time, taken either from the system clock or from a pinned value held in one
 * process-wide state. Pin sets that value, Advance moves it and FollowSystem drops it; Now and
 * OffsetAt look at the flag before they ask the system. Times are ticks counted from year 1, so
 * system readings are shifted from the Unix epoch. Parsed text passes through FromCivil, which
 * checks the fields before converting them.
 */
#include "platform/core/clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace sj {

namespace {

struct ClockState {
    bool pinned = false;
    DateTime now;
};
ClockState& S() {
    static ClockState s;
    return s;
}

// Days from 0001-01-01 to the given civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(int y, int m, int d) {
    const auto days = std::chrono::sys_days{std::chrono::year{y} / m / d}.time_since_epoch().count();
    constexpr std::int64_t kEpochFromYear1 = 719'162;  // 0001-01-01 to 1970-01-01
    return days + kEpochFromYear1;
}

constexpr std::int64_t kUnixEpochTicks = 719'162 * kTicksPerDay;

std::int64_t SystemOffsetAt(std::int64_t utcTicks) {
    // localtime_r wants Unix seconds, so the year-1 base comes off first. tm_gmtoff includes
    // daylight saving at that moment; a failed conversion counts as UTC.
    const std::time_t t = static_cast<std::time_t>((utcTicks - kUnixEpochTicks) / kTicksPerSecond);
    std::tm local{};
    if (!localtime_r(&t, &local)) return 0;
    return static_cast<std::int64_t>(local.tm_gmtoff) * kTicksPerSecond;
}

// Takes exactly `digits` decimal digits off the front of s. On failure s is unchanged, though out
// may hold a partial number.
bool ReadNumber(std::string_view& s, std::size_t digits, int& out) {
    if (s.size() < digits) return false;
    out = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + (s[i] - '0');
    }
    s.remove_prefix(digits);
    return true;
}

bool Expect(std::string_view& s, char c) {
    if (s.empty() || s.front() != c) return false;
    s.remove_prefix(1);
    return true;
}

}  // namespace

std::string DateTime::Text() const {
    const std::int64_t days = ticks / kTicksPerDay;
    const std::int64_t secondsOfDay = (ticks % kTicksPerDay) / kTicksPerSecond;
    const std::chrono::year_month_day ymd{std::chrono::sys_days{std::chrono::days{days - 719'162}}};
    char text[40];
    std::snprintf(text, sizeof text, "%u/%u/%d %02d:%02d:%02d", static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()), static_cast<int>(ymd.year()),
                  static_cast<int>(secondsOfDay / 3600), static_cast<int>(secondsOfDay / 60 % 60),
                  static_cast<int>(secondsOfDay % 60));
    return text;
}

std::optional<DateTime> DateTime::FromCivil(int year, int month, int day, int hour, int minute,
                                            int second, std::int64_t utcOffset) {
    const std::chrono::year_month_day ymd{std::chrono::year{year}, std::chrono::month(month),
                                          std::chrono::day(day)};
    // ok() rejects days the month lacks, such as 30 February; a leap second (60) is refused too.
    if (year < 1 || year > 9999 || !ymd.ok() || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59)
        return std::nullopt;
    // For 0001-01-02 00:00:01 this is 1 * 86,400 + 1 = 86,401 seconds.
    const std::int64_t seconds = DaysFromCivil(year, month, day) * 86'400 + hour * 3600 + minute * 60 + second;
    return DateTime{seconds * kTicksPerSecond, utcOffset};
}

std::optional<DateTime> DateTime::Parse(std::string_view s) {
    int y, mo, d, h, mi, sec = 0;
    if (!ReadNumber(s, 4, y) || !Expect(s, '-') || !ReadNumber(s, 2, mo) || !Expect(s, '-') ||
        !ReadNumber(s, 2, d) || !Expect(s, 'T') || !ReadNumber(s, 2, h) || !Expect(s, ':') ||
        !ReadNumber(s, 2, mi))
        return std::nullopt;
    // The comma expression drops the colon before reading, so a colon without two digits after it
    // fails the parse. Without a colon, sec stays 0.
    if (!s.empty() && s.front() == ':' && (s.remove_prefix(1), !ReadNumber(s, 2, sec))) return std::nullopt;
    std::int64_t offset = 0;
    if (!s.empty() && s.front() == 'Z') {
        s.remove_prefix(1);
    } else if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        const int sign = s.front() == '-' ? -1 : 1;
        s.remove_prefix(1);
        int oh, om;
        if (!ReadNumber(s, 2, oh) || !Expect(s, ':') || !ReadNumber(s, 2, om) || oh > 14 || om > 59)
            return std::nullopt;
        // "-05:30" gives -(18,000 + 1,800) = -19,800 seconds, then ticks.
        offset = sign * (oh * 3600 + om * 60) * kTicksPerSecond;
    }
    // Leftover characters make the whole text invalid.
    if (!s.empty()) return std::nullopt;
    return FromCivil(y, mo, d, h, mi, sec, offset);
}

DateTime Clock::Now() {
    if (S().pinned) return S().now;
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    // One microsecond is 10 ticks.
    const std::int64_t utc = kUnixEpochTicks + std::chrono::duration_cast<std::chrono::microseconds>(since).count() * 10;
    const std::int64_t offset = SystemOffsetAt(utc);
    return DateTime{utc + offset, offset};
}

std::int64_t Clock::OffsetAt(std::int64_t utcTicks) {
    return S().pinned ? S().now.utcOffset : SystemOffsetAt(utcTicks);
}

void Clock::Pin(const DateTime& local) { S() = {true, local}; }

void Clock::Advance(double seconds) {
    // Rounds to the nearest tick. The pinned offset stays as it was, and a clock following the
    // system ignores the call.
    if (S().pinned) S().now.ticks += static_cast<std::int64_t>(std::llround(seconds * kTicksPerSecond));
}

void Clock::FollowSystem() { S() = {}; }

bool Clock::pinned() { return S().pinned; }

}  // namespace sj
