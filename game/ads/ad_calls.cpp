#include "game/ads/ad_calls.h"

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/services/ad_settings.h"

namespace sj {

static const bool registered = RegisterComponent<AdCalls>("AdCalls", [](auto& t) {
    t.Field("AndroidBannerId", &AdCalls::AndroidBannerId);
    t.Op("RequestBanner", &AdCalls::RequestBanner);
    t.Op("RemoveBanner", &AdCalls::RemoveBanner);
});

void AdCalls::Start() {
    if (instance.get() && instance.get() != this) {
        // A copy from a later load of the menu scene: the first one already started the service
        // and the menu asks it for the banner; a second start would only stack another banner.
        Destroy(gameObject());
        return;
    }
    instance = Ref<AdCalls>(this);
    DontDestroyOnLoad(gameObject());
    // The unit id is a setting; the scene's value only stands in when it is not set.
    if (const std::string unit = AdSettings::Load().bannerNetworkUnitId; !unit.empty()) AndroidBannerId = unit;
    BannerAds::Initialize([] {});
    RequestBanner();
}

void AdCalls::RequestBanner() {
    // Only the newest banner can be hidden again, so the one it replaces goes first: one banner
    // on screen however often the menu asks.
    if (bannerView) BannerAds::Destroy(bannerView);
    bannerView = BannerAds::CreateBannerView(AndroidBannerId, BannerSize::Standard, BannerPosition::Top);
    BannerAds::LoadAd(bannerView, AdRequest{});
}

void AdCalls::RemoveBanner() {
    if (bannerView) BannerAds::Hide(bannerView);
}

}  // namespace sj
