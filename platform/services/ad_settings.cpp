/*
 * Reads six advert settings afresh through Settings on each Load, passing them on unchecked, and
 * offers two strict format tests for callers to apply to a key or a device id.
 */
#include "platform/services/ad_settings.h"

#include <cctype>

#include "platform/services/settings.h"

namespace sj {

AdSettings AdSettings::Load() {
    AdSettings s;
    s.sdkKey = Settings::Get(kSdkKey, "");
    s.testDeviceId = Settings::Get(kTestDeviceId, "");
    s.interstitialUnitId = Settings::Get(kInterstitialUnitId, "");
    s.rewardedUnitId = Settings::Get(kRewardedUnitId, "");
    s.bannerUnitId = Settings::Get(kBannerUnitId, "");
    s.bannerNetworkUnitId = Settings::Get(kBannerNetworkUnitId, "");
    return s;
}

bool IsSdkKey(const std::string& key) {
    if (key.size() != 86) return false;
    for (const char c : key)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

bool IsDeviceUuid(const std::string& text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Groups of 8-4-4-4-12 put the hyphens at 8, 8+1+4 = 13, 18 and 23, and the length test
        // above leaves exactly 12 digits after the last.
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        if (hyphen ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
}

}  // namespace sj
