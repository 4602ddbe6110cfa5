#pragma once
// Stand-in for the banner network (separate from the mediation SDK): start-up with a completion
// handler, banner views made for a unit id at a position, loaded with an (empty) ad request, then
// hidden, shown again or destroyed. A loaded banner shows at once unless it was hidden.
// Notifications come on a later frame through ServicesSystem; how loads end is Ads::Mode().
#include <string>
#include <vector>

#include "platform/services/ad_mediation.h"
#include "platform/services/service_event.h"

namespace sj {

struct BannerView {
    int id = 0;  // 0: no banner
    explicit operator bool() const { return id != 0; }
};
enum class BannerSize { Standard };  // 320x50
enum class BannerPosition { Top, Bottom };
struct AdRequest {};  // no targeting, no extras

class BannerAds {
public:
    using InitializationHandler = std::function<void()>;
    static void Initialize(InitializationHandler onComplete);  // the handler runs on a later frame

    static BannerView CreateBannerView(const std::string& unit, BannerSize size, BannerPosition position);
    static void LoadAd(BannerView view, const AdRequest& request);
    static void Hide(BannerView view);  // an unknown or empty view is ignored
    static void Show(BannerView view);
    static void Destroy(BannerView view);

    static ServiceEvent<BannerView>& OnBannerAdLoaded();
    static ServiceEvent<BannerView, AdError>& OnBannerAdLoadFailed();

    // ---- what a player would see, and tests
    struct ViewState {
        int id;
        BannerPosition position;
        bool loaded, visible;
    };
    static bool IsShowing(BannerView view);  // loaded and not hidden
    static std::vector<ViewState> Views();   // live views, oldest first
    static const std::vector<ServiceCall>& Calls();
    static void Reset();
};

}  // namespace sj
