#pragma once
// Adding to a saved coin balance ("Cash", "TotalEarning"). The store is a file the player can
// edit, so a balance may already sit at the edge of the int range: a sum past it stays there.
#include <string>

namespace sj {

void AddToBalance(const std::string& key, long long amount);

}  // namespace sj
