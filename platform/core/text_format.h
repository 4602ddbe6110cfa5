#pragma once
// Numbers as the game's texts show them, in one place.
#include <string>

namespace sj {

// A whole number, rounded half away from zero: 4.5 -> "5", -4.5 -> "-5", -0.2 -> "0" (never "-0").
std::string FormatWhole(double v);
// A float in its default text form: the shortest text that reads back as the same float
// (2.5 -> "2.5", 3.0 -> "3", 0.1f -> "0.1"); very large or small magnitudes in exponent form.
std::string FormatFloat(float v);
// A 0..1 progress as a whole percentage, rounded half away from zero: 0.42 -> "42%".
std::string FormatPercent(float fraction);

}  // namespace sj
