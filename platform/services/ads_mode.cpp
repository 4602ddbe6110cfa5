#include "platform/services/ads_mode.h"

namespace sj {
namespace {

struct ModeState {
    AdsMode mode = AdsMode::Filled;
    std::uint64_t dice = 1;
};

ModeState& M() {
    static ModeState m;
    return m;
}

// splitmix64: tiny, and the same sequence with every standard library.
std::uint64_t Next() {
    std::uint64_t z = (M().dice += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The top 24 bits fit a float exactly, so the largest result is 16777215/16777216, below 1.
float Unit() { return static_cast<float>(Next() >> 40) / static_cast<float>(1u << 24); }  // [0, 1)

}  // namespace

std::optional<AdsMode> ParseAdsMode(std::string_view text) {
    if (text == "filled") return AdsMode::Filled;
    if (text == "unfilled") return AdsMode::Unfilled;
    if (text == "flaky") return AdsMode::Flaky;
    return std::nullopt;
}

const char* AdsModeName(AdsMode mode) {
    switch (mode) {
        case AdsMode::Filled: return "filled";
        case AdsMode::Unfilled: return "unfilled";
        case AdsMode::Flaky: return "flaky";
    }
    return "filled";
}

void Ads::SetMode(AdsMode mode) { M().mode = mode; }
AdsMode Ads::Mode() { return M().mode; }
void Ads::SetSeed(std::uint64_t seed) { M().dice = seed; }

bool Ads::Fails(float flakyChance) {
    switch (M().mode) {
        case AdsMode::Filled: return false;
        case AdsMode::Unfilled: return true;
        case AdsMode::Flaky: return Unit() < flakyChance;
    }
    return false;
}

float Ads::Delay() {
    if (M().mode != AdsMode::Flaky) return kLoadSeconds;
    // A draw of 0.5 gives 0.1 + 1.95 = 2.05 s.
    return 0.1f + Unit() * 3.9f;
}

}  // namespace sj
