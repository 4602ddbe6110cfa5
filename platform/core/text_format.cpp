#include "platform/core/text_format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace sj {
namespace {

// Not numbers get a word rather than whatever the C library prints.
bool NotFinite(double v, std::string& out) {
    if (std::isnan(v)) out = "NaN";
    else if (std::isinf(v)) out = v > 0 ? "Infinity" : "-Infinity";
    else return false;
    return true;
}

}  // namespace

std::string FormatWhole(double v) {
    std::string out;
    if (NotFinite(v, out)) return out;
    const double whole = std::round(v) + 0.0;  // round() goes half away from zero; + 0.0 turns -0 into 0
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.0f", whole);
    return buf;
}

std::string FormatFloat(float v) {
    std::string out;
    if (NotFinite(v, out)) return out;
    if (v == 0) return "0";
    // Plain digits for the magnitudes a game shows; exponent form beyond them.
    const float a = std::fabs(v);
    const auto format = a >= 1e-5f && a < 1e15f ? std::chars_format::fixed : std::chars_format::scientific;
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, format);
    return std::string(buf, r.ptr);
}

std::string FormatPercent(float fraction) {
    std::string out;
    if (NotFinite(fraction, out)) return out + "%";
    // Round the number as its text reads (0.005 is 1%), not the float's binary neighbour of it.
    const double decimal = std::strtod(FormatFloat(fraction).c_str(), nullptr);
    return FormatWhole(decimal * 100) + "%";
}

}  // namespace sj
