#pragma once
// AdCalls: the banner of the second ad network, at the top of the screen. Made once per run (a
// later copy removes itself); requests a banner when it first runs, and again each time the menu
// scene starts.
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/class_wide.h"
#include "platform/services/banner_ads.h"

namespace sj {

class AdCalls : public Behaviour {
public:
    static inline ClassWide<Ref<AdCalls>> instance;

    BannerView bannerView;
    std::string AndroidBannerId;  // scene data; the setting banner_network_unit_id takes precedence

    void Start() override;

    void RequestBanner();
    void RemoveBanner();
};

}  // namespace sj
