#pragma once
// MedationCalling: the one gateway to the ad mediation service. Starts it, keeps one interstitial
// and one rewarded advert loaded, and hands an earned reward to the screen that asked for it.
// Made once per run; a later copy removes itself.
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/class_wide.h"

namespace sj {

class MedationCalling : public Behaviour {
public:
    enum class AdReward { unlockLevel = 0, revive = 1, moreTime = 2, freeCash = 3, doubleCash = 4 };

    static inline ClassWide<Ref<MedationCalling>> Instance;

    std::string InterstitialAdUnitId;
    std::string RewardedAdUnitId;
    std::string BannerAdUnitId;
    bool isBannerShowing = false;
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;
    AdReward rewardType = AdReward::unlockLevel;

    void Start() override;

    void ShowInterstitial();
    void ShowRewardedAd(AdReward _type);

private:
    static const bool registered_;
};

using AdReward = MedationCalling::AdReward;

}  // namespace sj
