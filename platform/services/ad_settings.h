#pragma once
// The advert services' settings: the mediation account key, the unit ids and the test device.
// Each is read through Settings (environment SWAMPJAW_<KEY> or settings.json), never written in
// code and never logged — a log line may name the setting, not its value.
#include <string>

namespace sj {

struct AdSettings {
    static constexpr const char* kSdkKey = "mediation_sdk_key";                 // 86 letters, digits, '_'
    static constexpr const char* kTestDeviceId = "test_device_id";              // one UUID
    static constexpr const char* kInterstitialUnitId = "interstitial_unit_id";
    static constexpr const char* kRewardedUnitId = "rewarded_unit_id";
    static constexpr const char* kBannerUnitId = "banner_unit_id";              // the mediation banner
    static constexpr const char* kBannerNetworkUnitId = "banner_network_unit_id";  // the banner network's banner

    std::string sdkKey, testDeviceId, interstitialUnitId, rewardedUnitId, bannerUnitId, bannerNetworkUnitId;

    // Absent settings read "".
    static AdSettings Load();
};

bool IsSdkKey(const std::string& key);       // 86 characters of letters, digits and underscores
bool IsDeviceUuid(const std::string& text);  // 8-4-4-4-12 hexadecimal digits with hyphens

}  // namespace sj
