#pragma once
// For tests of where interstitials are asked for: from this call on (until the next restart of
// the program's class-wide values) the gateway paces nothing, so every request a screen makes
// reaches the service.
#include "game/ads/medation_calling.h"

namespace sj::test {

inline void UnpacedInterstitials() { MedationCalling::pacing->fixedRules = PacingRules{.minInterval = 0, .beforeFirstLevel = true}; }

}  // namespace sj::test
