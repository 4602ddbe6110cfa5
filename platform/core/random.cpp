/*
 * Scales raw 32-bit draws from one shared generator into ints, floats and points. Because the
 * state is shared, the numbers a caller gets depend on the draws made before it, by whichever
 * function. Until InitState restarts the sequence, it runs from seed 1.
 */
#include "platform/core/random.h"

#include <cmath>

namespace sj {
namespace {

// xoshiro128** seeded through splitmix64: small, fast and the same everywhere.
struct Generator {
    std::uint32_t s[4];
    void Seed(std::uint64_t seed) {
        // Two mixing rounds give 64 bits each, split low half first into two state words.
        for (int i = 0; i < 4; i += 2) {
            seed += 0x9E3779B97F4A7C15ull;
            std::uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            z ^= z >> 31;
            s[i] = static_cast<std::uint32_t>(z);
            s[i + 1] = static_cast<std::uint32_t>(z >> 32);
        }
    }
    static std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
    std::uint32_t Next() {
        const std::uint32_t result = Rotl(s[1] * 5, 7) * 9;
        const std::uint32_t t = s[1] << 9;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 11);
        return result;
    }
};

Generator& G() {
    static Generator g = [] {
        Generator x{};
        x.Seed(1);
        return x;
    }();
    return g;
}

}  // namespace

void Random::InitState(std::uint64_t seed) { G().Seed(seed); }

// Multiplying and shifting scales a draw to the span: for Range(0, 10), a draw of 0x80000000 gives
// 5. An empty range returns without using up a draw.
int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>((static_cast<std::uint64_t>(G().Next()) * span) >> 32));
}

float Random::value() {
    // 24 bits over [0, 2^24]: both ends reachable.
    return static_cast<float>(G().Next() % 16777217u) / 16777216.0f;
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        // Braces fix the order of the three draws as x, y, z. Points outside the sphere are drawn
        // again, so the number of draws varies.
        const Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

}  // namespace sj
