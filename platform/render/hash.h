#pragma once
// The one integer hash behind everything made procedurally (jittered rocks, textures, models,
// scenes): the same inputs give the same bits on every machine and build.
#include <cstdint>

namespace sj {

// Mixes all 32 bits of x into every bit of the result.
constexpr uint32_t Hash(uint32_t x) {
    x ^= x >> 15;
    x *= 0x2C1B3C6Du;
    x ^= x >> 12;
    x *= 0x297A2D39u;
    x ^= x >> 15;
    return x;
}

// A repeatable number in [0, 1) for the n-th draw of a seed.
constexpr float HashUnit(uint32_t seed, uint32_t n) {
    return static_cast<float>(Hash(seed * 0x9E3779B1u ^ (n + 0x7F4A7C15u) * 0x85EBCA77u) & 0xFFFFFF) / 16777216.0f;
}

}  // namespace sj
