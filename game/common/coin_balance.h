#pragma once
// Adding to a saved coin balance ("Cash", "TotalEarning"). The store is a file the player can
// edit, so a balance may already sit at the edge of the int range: a sum past it stays there.
#include <string>

namespace sj {

void AddToBalance(const std::string& key, long long amount);

// One wallet: both front ends spend "Cash". Coins an older version kept under "TotalEarning"
// (the scene-based menus' balance) are added to "Cash" once and that key cleared, with a log line.
void FoldOldBalance();

}  // namespace sj
