#pragma once
// How the advert stand-ins answer: always filled, never filled, or flaky (seeded failures and
// delays, the same on every run for the same seed). One process-wide setting (`--ads MODE`).
#include <cstdint>
#include <optional>
#include <string_view>

namespace sj {

enum class AdsMode { Filled, Unfilled, Flaky };

// "filled", "unfilled" or "flaky"; nothing for any other text.
std::optional<AdsMode> ParseAdsMode(std::string_view text);
const char* AdsModeName(AdsMode mode);

class Ads {
public:
    static void SetMode(AdsMode mode);  // Filled until told otherwise
    static AdsMode Mode();
    // Restarts the flaky dice; the same seed and the same calls give the same answers.
    static void SetSeed(std::uint64_t seed);

    // Timings of the stand-ins, in real (unscaled) seconds.
    static constexpr float kLoadSeconds = 0.5f;     // a load that is not flaky
    static constexpr float kAdvertSeconds = 2.0f;   // how long a full-screen advert runs

    // ---- for the stand-ins: one draw each, in call order
    static bool Fails(float flakyChance);  // Filled: never; Unfilled: always; Flaky: by the dice
    static float Delay();                  // kLoadSeconds, or a flaky 0.1..4 s
};

}  // namespace sj
