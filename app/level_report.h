#pragma once
// `swampjaw --level-report`: every level of every mode of the play scene "GamePlay", played
// headless from its mission text to its end by the autopilot through the controls alone, on a
// store in memory (the player's saved progress is not touched). Prints one row a level: mode,
// level, won or not, game time to win, health left, kills, coins. `--mode N` plays one mode only.
// Before playing it checks the catalogue's rules (game/level/catalogue_rules.h) and lists any broken.
#include <string>

#include "app/options.h"

namespace sj {

// 0 when every level played was won and no rule is broken, 1 otherwise (or when the play scene cannot be loaded).
int RunLevelReport(const Options& options, const std::string& assetsDir);

}  // namespace sj
