#include "game/common/coin_balance.h"

#include <algorithm>
#include <limits>

#include "platform/prefs/prefs.h"

namespace sj {

void AddToBalance(const std::string& key, long long amount) {
    const long long sum = static_cast<long long>(Prefs::GetInt(key)) + amount;
    Prefs::SetInt(key, static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(),
                                                              std::numeric_limits<int>::max())));
}

}  // namespace sj
