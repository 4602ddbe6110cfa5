#pragma once
// Floating-point text in the manner of std::to_chars and std::from_chars (shortest text that
// reads back to the same value; the general format read strictly), on top of the C library's
// printf and strtod. What web/std/charconv is made of; tests compare it with the desktop's
// <charconv>.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace sj::float_chars {

enum class Style { shortest, fixed, scientific };  // shortest: whichever of the two is shorter
enum class Read { ok, invalid, out_of_range };

struct Written {
    char* ptr;
    bool ok;  // false: the text did not fit (ptr is then the end of the room)
};
struct Parsed {
    const char* ptr;
    Read result;
};

namespace detail {

inline float ReadBack(const char* s, float) { return std::strtof(s, nullptr); }
inline double ReadBack(const char* s, double) { return std::strtod(s, nullptr); }

inline Written Put(char* first, char* last, const std::string& text) {
    if (text.size() > static_cast<size_t>(last - first)) return {last, false};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), true};
}

// The fewest significant digits that read back to v (v finite, above zero): the digits and the
// exponent of the first of them.
template <class T>
void ShortestDigits(T v, std::string& digits, int& exponent) {
    constexpr int kMost = sizeof(T) == 4 ? 9 : 17;
    char buf[64];
    for (int n = 1; n <= kMost; ++n) {
        std::snprintf(buf, sizeof buf, "%.*e", n - 1, static_cast<double>(v));
        if (ReadBack(buf, T{}) == v || n == kMost) break;
    }
    const char* e = std::strchr(buf, 'e');
    exponent = std::atoi(e + 1);
    digits.clear();
    for (const char* p = buf; p < e; ++p)
        if (*p != '.') digits += *p;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

inline std::string Scientific(const std::string& digits, int exponent) {
    std::string out(1, digits[0]);
    if (digits.size() > 1) out += "." + digits.substr(1);
    const int a = exponent < 0 ? -exponent : exponent;
    out += exponent < 0 ? "e-" : "e+";
    if (a < 10) out += '0';
    return out + std::to_string(a);
}

// A whole number longer than its shortest digits is written exactly, as the desktop's library does.
inline std::string Fixed(const std::string& digits, int exponent, double v) {
    const int count = static_cast<int>(digits.size());
    if (exponent < 0) return "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    if (exponent + 1 > count) {
        char buf[400];
        std::snprintf(buf, sizeof buf, "%.0f", v);
        return buf;
    }
    if (exponent + 1 == count) return digits;
    return digits.substr(0, static_cast<size_t>(exponent + 1)) + "." + digits.substr(static_cast<size_t>(exponent + 1));
}

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }
inline bool StartsWithNoCase(const char* p, const char* last, const char* word) {
    for (; *word; ++p, ++word) {
        if (p == last || (*p | 0x20) != *word) return false;
    }
    return true;
}

}  // namespace detail

template <class T>
Written ToChars(char* first, char* last, T v, Style style) {
    using namespace detail;
    std::string text = std::signbit(v) ? "-" : "";
    if (std::isnan(v)) return Put(first, last, text + "nan");
    if (std::isinf(v)) return Put(first, last, text + "inf");
    if (v == 0) return Put(first, last, text + (style == Style::scientific ? "0e+00" : "0"));
    std::string digits;
    int exponent = 0;
    ShortestDigits(std::fabs(v), digits, exponent);
    const std::string fixed = style == Style::scientific ? "" : Fixed(digits, exponent, std::fabs(static_cast<double>(v)));
    const std::string scientific = style == Style::fixed ? "" : Scientific(digits, exponent);
    if (style == Style::fixed) text += fixed;
    else if (style == Style::scientific) text += scientific;
    else text += fixed.size() <= scientific.size() ? fixed : scientific;
    return Put(first, last, text);
}

// The general format: [-] then digits with an optional point and exponent, "inf", "infinity" or
// "nan" (any case), nothing else (no sign '+', no space, no hexadecimal). The longest such start
// is read; a value beyond the type's range leaves out as it was.
template <class T>
Parsed FromChars(const char* first, const char* last, T& out) {
    using namespace detail;
    const char* p = first;
    if (p != last && *p == '-') ++p;
    const char* end = p;
    if (StartsWithNoCase(p, last, "infinity")) end = p + 8;
    else if (StartsWithNoCase(p, last, "inf")) end = p + 3;
    else if (StartsWithNoCase(p, last, "nan")) {
        end = p + 3;
        const char* q = end;
        if (q != last && *q == '(') {
            ++q;
            while (q != last && (IsDigit(*q) || ((*q | 0x20) >= 'a' && (*q | 0x20) <= 'z') || *q == '_')) ++q;
            if (q != last && *q == ')') end = q + 1;
        }
    } else {
        int count = 0;
        while (end != last && IsDigit(*end)) ++end, ++count;
        if (end != last && *end == '.') {
            ++end;
            while (end != last && IsDigit(*end)) ++end, ++count;
        }
        if (count == 0) return {first, Read::invalid};
        if (end != last && (*end == 'e' || *end == 'E')) {
            const char* q = end + 1;
            if (q != last && (*q == '+' || *q == '-')) ++q;
            if (q != last && IsDigit(*q)) {
                while (q != last && IsDigit(*q)) ++q;
                end = q;
            }
        }
    }
    if (end == p) return {first, Read::invalid};
    const std::string text(first, end);
    errno = 0;
    const T value = ReadBack(text.c_str(), T{});
    if (errno == ERANGE && (value == 0 || std::isinf(value))) return {end, Read::out_of_range};
    out = value;
    return {end, Read::ok};
}

}  // namespace sj::float_chars
