#include "game/ads/medation_calling.h"

#include "platform/core/engine.h"

namespace sj {

const bool MedationCalling::registered_ = [] {
    RegisterEnum<MedationCalling::AdReward>(
        "AdReward", {{"unlockLevel", 0}, {"revive", 1}, {"moreTime", 2}, {"freeCash", 3}, {"doubleCash", 4}});
    return RegisterComponent<MedationCalling>("MedationCalling", [](auto& t) {
        t.Field("InterstitialAdUnitId", &MedationCalling::InterstitialAdUnitId);
        t.Field("RewardedAdUnitId", &MedationCalling::RewardedAdUnitId);
        t.Field("BannerAdUnitId", &MedationCalling::BannerAdUnitId);
        t.Field("isBannerShowing", &MedationCalling::isBannerShowing);
        t.Field("interstitialRetryAttempt", &MedationCalling::interstitialRetryAttempt);
        t.Field("rewardedRetryAttempt", &MedationCalling::rewardedRetryAttempt);
        t.Field("rewardType", &MedationCalling::rewardType);
        t.Op("ShowInterstitial", &MedationCalling::ShowInterstitial);
    });
}();

void MedationCalling::Start() {}
void MedationCalling::ShowInterstitial() {}
void MedationCalling::ShowRewardedAd(AdReward) {}

}  // namespace sj
