#include "game/ads/ad_calls.h"

#include <cstdlib>
#include <string>

#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/services/banner_ads.h"
#include "tests/game/ads/settings_file.h"
#include "tests/game/util/object_count.h"
#include "tests/support/game_test.h"

namespace sj::test {
namespace {

constexpr const char* kMenu = R"({ "objects": [ { "name": "Title" },
  { "name": "BannerAds", "components": [ { "type": "AdCalls", "AndroidBannerId": "scene-banner-unit" } ] } ] })";
constexpr const char* kPlay = R"({ "objects": [ { "name": "Level" } ] })";

class AdCallsTest : public GameTest {
protected:
    void SetUp() override {
        ASSERT_EQ(std::getenv("SWAMPJAW_BANNER_NETWORK_UNIT_ID"), nullptr) << "the test needs it unset";
    }
    void Boot() { LoadScenes({{"MainMenu", kMenu}, {"GamePlay", kPlay}}); }
    // Loads a scene the way a button does: asked for inside a frame, switched at its end.
    void LoadFromFrame(const std::string& name) {
        SceneManager::LoadScene(name);
        Frames(1);
        ASSERT_EQ(SceneName(), name);
    }
    // What the main menu does each time it starts.
    void MenuStarts() { AdCalls::instance->RequestBanner(); }
    static int Requests(const std::string& name, const std::string& unit = "") {
        int n = 0;
        for (const ServiceCall& c : BannerAds::Calls()) n += c.name == name && (unit.empty() || c.unit == unit);
        return n;
    }
    SettingsFile settings_{"ad_calls"};
};

TEST_F(AdCallsTest, StartsTheServiceOnceAndKeepsOneBannerAtTheTopAcrossMenuVisits) {
    Boot();
    Frames(1);
    AdCalls* const first = AdCalls::instance.get().get();
    ASSERT_NE(first, nullptr);
    MenuStarts();
    Step(1);
    // Out to a level and into the menu a second time: its copy of the component removes itself.
    LoadFromFrame("GamePlay");
    LoadFromFrame("MainMenu");
    Frames(1);
    MenuStarts();
    Step(1);
    EXPECT_EQ(CountNamed(engine(), "BannerAds"), 1);
    EXPECT_EQ(AdCalls::instance.get().get(), first);
    EXPECT_EQ(Requests("Initialize"), 1);
    EXPECT_EQ(Requests("CreateBannerView", "scene-banner-unit"), 3);
    EXPECT_EQ(Requests("LoadAd", "scene-banner-unit"), 3);
    // Each request replaced the one before: the newest banner is the only one, shown at the top.
    const std::vector<BannerAds::ViewState> views = BannerAds::Views();
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0].id, first->bannerView.id);
    EXPECT_EQ(views[0].position, BannerPosition::Top);
    EXPECT_TRUE(BannerAds::IsShowing(first->bannerView));
}

TEST_F(AdCallsTest, RemoveHidesOnlyARequestedBanner) {
    Boot();
    AdCalls& ads = Get<AdCalls>("/BannerAds");
    ads.RemoveBanner();  // before it first ran: nothing to hide
    EXPECT_EQ(Requests("Hide"), 0);
    Step(1);
    ASSERT_TRUE(BannerAds::IsShowing(ads.bannerView));
    ads.RequestBanner();
    Step(1);
    ads.RemoveBanner();
    EXPECT_FALSE(BannerAds::IsShowing(ads.bannerView));
    EXPECT_TRUE(BannerAds::Views().size() == 1 && !BannerAds::Views()[0].visible);
}

TEST_F(AdCallsTest, TheUnitSettingWinsOverTheSceneAndIsNeverLogged) {
    settings_.Write(R"({"banner_network_unit_id": "unit-from-settings"})");
    LogCapture log;
    Boot();
    Step(1);
    EXPECT_EQ(Requests("CreateBannerView", "unit-from-settings"), 1);
    EXPECT_EQ(Requests("CreateBannerView", "scene-banner-unit"), 0);
    EXPECT_FALSE(log.Contains("unit-from-settings"));
    EXPECT_FALSE(log.Contains("scene-banner-unit"));
}

}  // namespace
}  // namespace sj::test
