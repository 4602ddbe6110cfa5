#include "game/common/coin_balance.h"

#include <algorithm>
#include <limits>

#include "game/common/pref_keys.h"
#include "platform/prefs/prefs.h"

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

}  // namespace sj
