// The web build's floating-point <charconv> stand-in must write and read exactly what the
// desktop's library does: saved floats, scene numbers and shown values depend on it.
#include "web/std/float_chars.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace sj {
namespace {

using float_chars::Style;

// The expected text, from the standard library. The shortest style has its own overload without a
// format, which picks the notation itself. to_chars writes no closing zero, so r.ptr marks the end
// of the text.
template <class T>
std::string Desktop(T v, Style style) {
    char buf[400];
    const auto r = style == Style::fixed        ? std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed)
                   : style == Style::scientific ? std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific)
                                                : std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

template <class T>
std::string StandIn(T v, Style style) {
    char buf[400];
    const auto r = float_chars::ToChars(buf, buf + sizeof buf, v, style);
    EXPECT_TRUE(r.ok);
    return std::string(buf, r.ptr);
}

template <class T>
std::vector<T> Samples() {
    using L = std::numeric_limits<T>;
    // Edge values first: both zeros, the limits of T, the smallest subnormal and the infinities.
    // 16777216 is 2^24, above which a float can no longer hold every whole number.
    std::vector<T> v = {0, -T(0), 1, -1, T(0.1), T(0.5), T(1.5), T(2.25), T(100), T(1e7), T(1e15), T(1e16), T(1e22),
                        T(1e-5), T(9.99e-6), T(123.456), T(1) / 3, T(2) / 3, L::max(), L::lowest(), L::min(),
                        L::denorm_min(), L::epsilon(), L::infinity(), -L::infinity(), T(16777216), T(0.3),
                        T(1234567.0), T(1e-30)};
    // A fixed seed, so that a failing value comes up again on the next run.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> mantissa(-1, 1);
    std::uniform_int_distribution<int> exponent(-40, 40);
    // The exponents reach past float's normal range at the small end: a value near 1e-40 becomes a
    // subnormal float.
    for (int i = 0; i < 3000; ++i) v.push_back(T(mantissa(random) * std::pow(10.0, exponent(random))));
    std::uniform_int_distribution<std::uint32_t> bits;
    // Random bit patterns reach float exponents evenly, which the decimal draw above does not. NaN
    // and infinity patterns are dropped; for double, the float is widened without change.
    for (int i = 0; i < 2000; ++i) {
        const float f = std::bit_cast<float>(bits(random));
        if (std::isfinite(f)) v.push_back(T(f));
    }
    return v;
}

template <class T>
void ExpectSameWriting(Style style) {
    // The texts are compared, so "-0" and "0" differ. The ASSERT leaves this function at the first
    // mismatch instead of reporting thousands, and the caller still goes on to its next style.
    for (const T v : Samples<T>()) ASSERT_EQ(StandIn(v, style), Desktop(v, style)) << "value " << double(v);
}

TEST(FloatChars, WritesWhatTheDesktopWrites) {
    ExpectSameWriting<float>(Style::shortest);
    ExpectSameWriting<float>(Style::fixed);
    ExpectSameWriting<float>(Style::scientific);
    ExpectSameWriting<double>(Style::shortest);
    // Samples holds no NaN, so its text is checked by itself.
    EXPECT_EQ(StandIn(std::numeric_limits<float>::quiet_NaN(), Style::shortest), "nan");
}

TEST(FloatChars, TooLittleRoomIsSaid) {
    char buf[4];
    // "123.25" needs six characters and the buffer has four; "1.5" fits in three.
    EXPECT_FALSE(float_chars::ToChars(buf, buf + sizeof buf, 123.25f, Style::shortest).ok);
    EXPECT_TRUE(float_chars::ToChars(buf, buf + sizeof buf, 1.5f, Style::shortest).ok);
}

template <class T>
void ExpectSameReading(const std::string& text) {
    // Both start at the same odd value, so that a failed read that writes to its output shows up
    // below.
    T mine = T(-7), theirs = T(-7);
    const auto a = float_chars::FromChars(text.data(), text.data() + text.size(), mine);
    const auto b = std::from_chars(text.data(), text.data() + text.size(), theirs);
    const auto code = a.result == float_chars::Read::ok             ? std::errc()
                      : a.result == float_chars::Read::out_of_range ? std::errc::result_out_of_range
                                                                    : std::errc::invalid_argument;
    EXPECT_EQ(code, b.ec) << "'" << text << "'";
    // How far the reading went must agree too: for "1e+5x" both stop before the x, after four
    // characters.
    EXPECT_EQ(a.ptr - text.data(), b.ptr - text.data()) << "'" << text << "'";
    if (b.ec == std::errc() && !std::isnan(theirs)) {
        // Comparing bits tells -0 from 0, which == would not. Widening a float to double is exact,
        // so one 64-bit comparison serves both types; NaNs are left out.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(double(mine)), std::bit_cast<std::uint64_t>(double(theirs))) << "'" << text << "'";
    }
    if (b.ec != std::errc()) {
        EXPECT_EQ(mine, T(-7)) << "'" << text << "' changed the value";
    }
}

TEST(FloatChars, ReadsWhatTheDesktopReads) {
    // Many of these are read in part or refused: from_chars takes no leading space or plus sign,
    // "1e" gives 1 and leaves the e, and "0x10" gives 0 and stops at the x.
    const std::vector<std::string> texts = {
        "0", "-0", "1", "1.5", ".5", "5.", "-2.25e3", "1e10", "1E-3", "1e", "1e+", "1e+5x", "1.5.5", "+1", " 1", "",
        "-", ".", "-.", "e5", "inf", "-Inf", "infinity", "INFINITYx", "infin", "nan", "NaN", "nan(123)", "nan(",
        "0x1p3", "0x10", "00012", "1e400", "-1e400", "1e-400", "1e-310", "3.4028235e38", "3.5e38", "1e-45", "1e-50",
        "123456789012345678901234567890", "0.30000000000000004", "7abc", "1,5"};
    for (const auto& t : texts) {
        ExpectSameReading<double>(t);
        ExpectSameReading<float>(t);
    }
    // The shortest texts of doubles are also read as float, which tests rounding from more digits
    // than a float holds and values outside its range.
    for (const double v : Samples<double>()) {
        const std::string t = Desktop(v, Style::shortest);
        ExpectSameReading<double>(t);
        ExpectSameReading<float>(t);
    }
}

}  // namespace
}  // namespace sj
