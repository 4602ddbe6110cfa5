#pragma once
// Seeded random numbers, the same sequence on every machine for the same seed.
#include <cstdint>

#include "platform/core/math.h"

namespace sj {

class Random {
public:
    static void InitState(std::uint64_t seed);
    static int Range(int minInclusive, int maxExclusive);          // min when the range is empty
    static float Range(float minInclusive, float maxInclusive);
    static float value();                                           // 0..1 inclusive
    static Vector3 insideUnitSphere();
};

}  // namespace sj
