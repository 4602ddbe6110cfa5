/*
 * Drives banner views through create, load, show, hide and destroy, with load results arriving
 * through the shared loaded and failed events. A result comes only after a load time, so the tests
 * subscribe first, call LoadAd, and then step the engine past that time. The mode set on Ads
 * before the load decides between a fill and a failure. Views are told apart by the BannerView
 * handle that CreateBannerView returns.
 */
#include "services_fixture.h"

namespace sj::test {
namespace {

using ::testing::ElementsAre;

TEST_F(ServicesTest, BannerNetworkStartUpHandlerRunsOnceOnALaterFrame) {
    int done = 0;
    BannerAds::Initialize([&] { ++done; });
    BannerAds::Initialize(nullptr);  // an empty handler is fine
    EXPECT_EQ(done, 0);
    Frames(3);
    EXPECT_EQ(done, 1);
}

struct BannerCase {
    AdsMode mode;
    std::vector<std::string> notes;
    bool showing;
};

// Each row gives the mode, the exact transcript expected and whether the banner ends up on screen;
// a failed load must leave it hidden.
class BannerTable : public ServicesTest, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(BannerTable, LoadedBannerShowsAtTheTop) {
    Ads::SetMode(GetParam().mode);
    BannerAds::OnBannerAdLoaded().Add([&](const BannerView&) { Note("loaded"); });
    BannerAds::OnBannerAdLoadFailed().Add([&](const BannerView&, const AdError& e) {
        Note("failed " + std::to_string(static_cast<int>(e.code)));
    });
    const BannerView v = BannerAds::CreateBannerView("net-unit", BannerSize::Standard, BannerPosition::Top);
    BannerAds::LoadAd(v, AdRequest{});
    EXPECT_FALSE(BannerAds::IsShowing(v));
    Frames(1);
    EXPECT_TRUE(events.empty());  // the answer takes its load time
    // The extra 0.1 s is five frames at 50 a second, so rounding in the frame times cannot leave
    // the answer pending.
    Step(Ads::kLoadSeconds + 0.1);
    EXPECT_EQ(events, GetParam().notes);
    EXPECT_EQ(BannerAds::IsShowing(v), GetParam().showing);
    ASSERT_EQ(BannerAds::Views().size(), 1u);
    EXPECT_EQ(BannerAds::Views()[0].position, BannerPosition::Top);
}

INSTANTIATE_TEST_SUITE_P(Modes, BannerTable,
                         ::testing::Values(BannerCase{AdsMode::Filled, {"loaded"}, true},
                                           BannerCase{AdsMode::Unfilled, {"failed 204"}, false}));

TEST_F(ServicesTest, HideReachesOnlyTheViewItNames) {
    BannerAds::Hide(BannerView{});  // nothing requested yet: nothing to hide
    std::vector<BannerView> views;
    for (int n = 0; n < 3; ++n) {
        views.push_back(BannerAds::CreateBannerView("net-unit", BannerSize::Standard, BannerPosition::Top));
        BannerAds::LoadAd(views.back(), AdRequest{});
    }
    Step(1);
    // All three views share one unit id, size and position, so only the handle can tell them
    // apart.
    BannerAds::Hide(views.back());
    EXPECT_TRUE(BannerAds::IsShowing(views[0]));
    EXPECT_TRUE(BannerAds::IsShowing(views[1]));
    EXPECT_FALSE(BannerAds::IsShowing(views[2]));
    BannerAds::Show(views[2]);
    EXPECT_TRUE(BannerAds::IsShowing(views[2]));
    BannerAds::Destroy(views[0]);
    EXPECT_FALSE(BannerAds::IsShowing(views[0]));
    // Destroy removes the entry from the list, 3 - 1 = 2, while a hidden view stays listed and can
    // be shown again.
    EXPECT_EQ(BannerAds::Views().size(), 2u);
}

TEST_F(ServicesTest, BannerDestroyedWhileLoadingReportsNothing) {
    int notes = 0;
    BannerAds::OnBannerAdLoaded().Add([&](const BannerView&) { ++notes; });
    const BannerView v = BannerAds::CreateBannerView("net-unit", BannerSize::Standard, BannerPosition::Top);
    BannerAds::LoadAd(v, AdRequest{});
    // The load is still pending here, so its later answer has to be dropped with the view.
    BannerAds::Destroy(v);
    Step(1);
    EXPECT_EQ(notes, 0);
    BannerAds::LoadAd(v, AdRequest{});  // a destroyed view is ignored
    EXPECT_THAT(BannerAds::Views(), ::testing::IsEmpty());
}

TEST_F(ServicesTest, BannerWithoutUnitIdFailsToLoad) {
    std::vector<AdErrorCode> codes;
    BannerAds::OnBannerAdLoadFailed().Add([&](const BannerView&, const AdError& e) { codes.push_back(e.code); });
    const BannerView v = BannerAds::CreateBannerView("", BannerSize::Standard, BannerPosition::Top);
    BannerAds::LoadAd(v, AdRequest{});
    Step(1);
    // The mode is Filled from SetUp, so the failure comes from the missing unit id alone.
    EXPECT_THAT(codes, ElementsAre(AdErrorCode::InvalidUnit));
}

}  // namespace
}  // namespace sj::test
