/*
 * Keeps a list of banner views and plays out their loads through the service queue. LoadAd settles
 * the outcome and the delay at once, but the view changes and the event is raised only when the
 * queued notification arrives. Between the two the view may be hidden or destroyed, so
 * notifications carry the id and look the view up again. Requests are recorded even when they have
 * no effect.
 */
#include "platform/services/banner_ads.h"

#include <algorithm>

#include "platform/services/ads_mode.h"
#include "platform/services/service_queue.h"

namespace sj {
namespace {

constexpr float kFlakyLoadFailure = 0.4f;

struct View {
    int id;
    std::string unit;  // kept for the load only; never logged
    BannerPosition position;
    bool loading = false, loaded = false, visible = true;
};

struct BannerState {
    std::uint64_t generation = 0;
    int nextId = 1;
    std::vector<View> views;
    ServiceEvent<BannerView> loaded;
    ServiceEvent<BannerView, AdError> failed;
    std::vector<ServiceCall> calls;
};

BannerState& S() {
    static BannerState s;
    return s;
}

// The pointer goes into the vector, so creating or destroying a view can invalidate it; use it at
// once and don't keep it.
View* Find(BannerView v) {
    const auto it = std::find_if(S().views.begin(), S().views.end(), [&](const View& x) { return x.id == v.id; });
    return it == S().views.end() ? nullptr : &*it;
}

void Later(float delay, std::function<void()> fn) {
    ServiceQueue::Post(delay, [gen = S().generation, fn = std::move(fn)] {
        if (S().generation == gen) fn();
    });
}

}  // namespace

void BannerAds::Initialize(InitializationHandler onComplete) {
    S().calls.push_back({"Initialize", ""});
    Later(0, [h = std::move(onComplete)] {
        if (h) h();
    });
}

BannerView BannerAds::CreateBannerView(const std::string& unit, BannerSize, BannerPosition position) {
    S().calls.push_back({"CreateBannerView", unit});
    // Ids start at 1 because 0 means no banner. An empty unit is accepted here and fails at
    // LoadAd.
    const int id = S().nextId++;
    S().views.push_back({id, unit, position});
    return {id};
}

void BannerAds::LoadAd(BannerView view, const AdRequest&) {
    View* v = Find(view);
    S().calls.push_back({"LoadAd", v ? v->unit : ""});
    // A second request during a load is ignored, so one load raises one event.
    if (!v || v->loading) return;
    v->loading = true;
    // An empty unit fails in every mode and skips the dice. Otherwise a flaky load draws first for
    // failure and then for the delay; swapping the two would change what a seed gives.
    const bool failed = v->unit.empty() || Ads::Fails(kFlakyLoadFailure);
    const AdError error{v->unit.empty() ? AdErrorCode::InvalidUnit : AdErrorCode::NoFill, failed ? "no fill" : ""};
    Later(Ads::Delay(), [view, failed, error] {
        View* loaded = Find(view);
        if (!loaded) return;  // destroyed while loading
        loaded->loading = false;
        // A failed reload leaves the loaded flag alone, so a banner that loaded earlier goes on
        // showing.
        if (failed) return S().failed.Raise(view, error);
        loaded->loaded = true;
        S().loaded.Raise(view);
    });
}

void BannerAds::Hide(BannerView view) {
    S().calls.push_back({"Hide", ""});
    // Visibility is separate from loading: a view hidden during its load finishes loaded but stays
    // hidden until Show.
    if (View* v = Find(view)) v->visible = false;
}

void BannerAds::Show(BannerView view) {
    S().calls.push_back({"Show", ""});
    if (View* v = Find(view)) v->visible = true;
}

void BannerAds::Destroy(BannerView view) {
    S().calls.push_back({"Destroy", ""});
    std::erase_if(S().views, [&](const View& v) { return v.id == view.id; });
}

ServiceEvent<BannerView>& BannerAds::OnBannerAdLoaded() { return S().loaded; }
ServiceEvent<BannerView, AdError>& BannerAds::OnBannerAdLoadFailed() { return S().failed; }

bool BannerAds::IsShowing(BannerView view) {
    const View* v = Find(view);
    return v && v->loaded && v->visible;
}

std::vector<BannerAds::ViewState> BannerAds::Views() {
    std::vector<ViewState> out;
    for (const View& v : S().views) out.push_back({v.id, v.position, v.loaded, v.visible});
    return out;
}

const std::vector<ServiceCall>& BannerAds::Calls() { return S().calls; }

void BannerAds::Reset() {
    // Ids restart at 1 after a reset, so without a new generation an old load could land on a new
    // view with the same id.
    const std::uint64_t generation = S().generation + 1;
    S() = BannerState{};
    S().generation = generation;
}

}  // namespace sj
