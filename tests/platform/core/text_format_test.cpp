/*
 * Compares the formatting functions with tables of values and their exact expected text. A failing
 * row prints its value, so it can be told from the others.
 */
#include "platform/core/text_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace sj::test {
namespace {

template <class T>
struct Case {
    T value;
    const char* text;
};

TEST(TextFormat, WholeNumbersRoundHalfAwayFromZero) {
    // Halves move away from zero on both sides: 4.5 gives 5, -4.5 gives -5. A result of zero loses
    // its sign, as with -0.2.
    const Case<double> cases[] = {
        {4.5, "5"},   {-4.5, "-5"}, {4.49, "4"},      {-0.2, "0"},     {-0.5, "-1"},  {0.5, "1"},
        {0, "0"},     {-0.0, "0"},  {2.5, "3"},       {59.999, "60"},  {-3, "-3"},    {1e12 + 0.5, "1000000000001"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},             {INFINITY, "Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatWhole(c.value), c.text) << c.value;
}

TEST(TextFormat, FloatsInTheirShortestText) {
    // Only as many digits as are needed to read the same float back: one for 0.1, eight for a
    // third.
    const Case<float> cases[] = {
        {2.5f, "2.5"},         {3.0f, "3"},   {0.1f, "0.1"},   {-0.0f, "0"},         {-1.25f, "-1.25"},
        {1000000.0f, "1000000"}, {0.3f, "0.3"}, {1.0f / 3, "0.33333334"}, {0.0001f, "0.0001"}, {1e20f, "1e+20"},
        {-INFINITY, "-Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatFloat(c.value), c.text) << c.value;
}

TEST(TextFormat, PercentOfAProgress) {
    // Scaled by 100 first, then rounded: 0.125 becomes 12.5 and so 13%.
    const Case<float> cases[] = {
        {0.42f, "42%"}, {0.0f, "0%"}, {1.0f, "100%"}, {0.125f, "13%"}, {0.005f, "1%"}, {0.004f, "0%"},
        {0.999f, "100%"}, {-0.001f, "0%"}, {0.9f, "90%"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatPercent(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace sj::test
