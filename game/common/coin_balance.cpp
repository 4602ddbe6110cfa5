#include "game/common/coin_balance.h"

#include <algorithm>
#include <limits>

#include "game/common/pref_keys.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs.h"

namespace sj {

void AddToBalance(const std::string& key, long long amount) {
    const long long sum = static_cast<long long>(Prefs::GetInt(key)) + amount;
    Prefs::SetInt(key, static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(),
                                                              std::numeric_limits<int>::max())));
}

void FoldOldBalance() {
    const int old = Prefs::GetInt(keys::TotalEarning);
    if (old == 0) return;
    // Added before it is cleared: an end in between would count the coins twice rather than lose them.
    if (old > 0) AddToBalance(keys::Cash, old);
    Prefs::SetInt(keys::TotalEarning, 0);
    if (old > 0)
        Log::Info("TotalEarning " + std::to_string(old) + " added to Cash, now " + std::to_string(Prefs::GetInt(keys::Cash)));
    else
        Log::Warning("TotalEarning " + std::to_string(old) + " is not a balance; cleared, Cash unchanged");
}

}  // namespace sj
