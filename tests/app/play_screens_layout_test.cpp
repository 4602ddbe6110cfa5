// The play scene's screens and the advert card, laid out on every shape of screen: the mission
// text, the controls card, the HUD (with the advert banner's strip above it), and each panel a
// level opens (information, pause, revive, too few coins, out of time, fail, both success
// panels). Each is opened the way the game opens it and passes the layout check.
#include <string>

#include "app/ad_screen.h"
#include "game/level/ui_manager.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/services/banner_ads.h"
#include "platform/ui/layout_check.h"
#include "tests/support/game_test.h"
#include "tests/support/screen_shapes.h"

namespace sj::test {
namespace {

class PlayScreens : public GameTest, public testing::WithParamInterface<ScreenShape> {
protected:
    void Check(const std::string& screen) {
        for (const LayoutProblem& p : CheckLayout(screen + " at " + ShapeName(GetParam()), LayoutFont()))
            ADD_FAILURE() << p.Line();
    }
    UiManager& Hud() { return *UiManager::instance.get().get(); }
    // An advert the game showed meanwhile is closed as a player closes it.
    void CloseAdvert() {
        if (!Active("/AdScreen/Advert")) return;
        Press("/AdScreen/Advert/Card/Close");
        Frames(2);
    }
    // A panel opened over the HUD, checked, and closed again.
    template <class Open>
    void Panel(const std::string& name, const std::string& path, Open open) {
        open();
        Frames(2);
        CloseAdvert();
        EXPECT_TRUE(Active(path)) << name;
        Check(name);
        Object(path).SetActive(false);
        Frames(1);
    }
};

TEST_P(PlayScreens, EveryPanelOfALevelAndTheAdvertFitTheScreen) {
    SetScreen(engine(), GetParam());
    InstallAdScreen(engine());
    LoadShippedGame(SWAMPJAW_ASSETS_DIR);
    ASSERT_TRUE(engine().LoadSceneNow(engine().BuildIndexOf("GamePlay")));
    // A top banner, as the menu leaves one showing for the level.
    BannerAds::Initialize([] {});
    BannerAds::LoadAd(BannerAds::CreateBannerView("banner-unit", BannerSize::Standard, BannerPosition::Top), {});
    Step(1);
    ASSERT_GT(Screen::insets().top, 0) << "the banner's strip is not kept clear";

    Check("the mission text");
    ASSERT_TRUE(Press("/HUD/MissionPanel/Close"));
    Frames(2);
    Check("the controls card");
    ASSERT_TRUE(Press("/HUD/ControlsTutorial/Close"));
    Step(4);
    ASSERT_TRUE(Active("/HUD/Controls/Joystick"));
    Check("the HUD");

    Panel("the information panel", "/HUD/InfoPanel", [&] { Press("/HUD/Info"); });
    Time::SetTimeScale(1);
    // Pausing shows an interstitial over the pause panel: the card first, then the panel.
    Hud().PauseButton();
    Frames(2);
    ASSERT_TRUE(Active("/AdScreen/Advert/Card"));
    Check("the advert card");
    CloseAdvert();
    Check("the pause panel");
    ASSERT_TRUE(Press("/HUD/PausePanel/Resume"));
    Panel("the revive offer", "/HUD/RevivePanel", [&] { Hud().ActivateRevivePanel(); });
    Panel("too few coins", "/HUD/InsufficientPanel", [&] { Hud().Revive(); });
    Panel("the out-of-time offer", "/HUD/OutOfTimePanel", [&] { Hud().OutOfTime(); });
    Panel("the fail panel", "/HUD/FailPanel", [&] { Hud().OnTimesUp(); });
    Panel("the success panel", "/HUD/SuccessPanel", [&] { Hud().SuccessPannelOnDelay(); });
    Panel("the second success panel", "/HUD/CompletePanel", [&] { Hud().OnPressClose_PromoPnl(); });
}

INSTANTIATE_TEST_SUITE_P(Shapes, PlayScreens, testing::ValuesIn(kScreenShapes),
                         [](const auto& info) { return ShapeName(info.param); });

}  // namespace
}  // namespace sj::test
