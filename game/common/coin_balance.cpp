#include "game/common/coin_balance.h"

#include <algorithm>
#include <limits>

#include "game/common/pref_keys.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs.h"
#include "platform/prefs/prefs_transaction.h"

namespace sj {
namespace {

// A balance edited below zero by hand reads as 0 (and is saved so) rather than as a debt.
const bool limited = [] {
    for (const char* balance : {keys::Cash, keys::TotalEarning})
        Prefs::Limit(balance, 0, std::numeric_limits<int>::max());
    return true;
}();

}  // namespace

void AddToBalance(const std::string& key, long long amount) {
    const long long sum = static_cast<long long>(Prefs::GetInt(key)) + amount;
    Prefs::SetInt(key, static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(),
                                                              std::numeric_limits<int>::max())));
}

void FoldOldBalance() {
    const int old = Prefs::GetInt(keys::TotalEarning);
    if (old == 0) return;
    const PrefsTransaction fold;  // added and cleared together, or not at all
    if (old > 0) AddToBalance(keys::Cash, old);
    Prefs::SetInt(keys::TotalEarning, 0);
    if (old > 0)
        Log::Info("TotalEarning " + std::to_string(old) + " added to Cash, now " + std::to_string(Prefs::GetInt(keys::Cash)));
    else
        Log::Warning("TotalEarning " + std::to_string(old) + " is not a balance; cleared, Cash unchanged");
}

}  // namespace sj
