#include "game/menus/menu_loader.h"

#include <string>
#include <vector>

#include "tests/game/menus/menu_flow_scene.h"
#include "tests/support/game_test.h"

namespace sj::test {
namespace {

using namespace menus;

constexpr int kPanels = 5;  // the main menu and four more

// Panel i has a Next button, and from panel 1 on a Back button.
std::string Scene() {
    std::vector<ObjectJson> panels;
    for (int i = 0; i < kPanels; ++i) {
        std::vector<ObjectJson> buttons = {ToLoader("Next", 200, "EnableNextMenu")};
        if (i > 0) buttons.push_back(ToLoader("Back", -200, "PreviousMenu"));
        panels.push_back(Group("Panel" + std::to_string(i), false, buttons));
    }
    return FlowScene(panels);
}

class MenuLoaderTest : public GameTest {
protected:
    void Boot() {
        LoadScenes({{"MainMenu", Scene()}, {"GamePlay", kPlay}});
        Frames(1);
    }
    static std::string PanelPath(int i) { return "/Canvas/Menus/Panels/Panel" + std::to_string(i); }
    // Which panels show, as their indices.
    std::vector<int> Shown() const {
        std::vector<int> out;
        for (int i = 0; i < kPanels; ++i)
            if (Active(PanelPath(i))) out.push_back(i);
        return out;
    }
    bool Loading() const { return Active("/Canvas/Menus/FakeLoading"); }
};

TEST_F(MenuLoaderTest, FourForwardMovesPassTheFakeLoadingAndTheFifthLoadsThePlayScene) {
    Boot();
    EXPECT_EQ(Shown(), std::vector<int>{0});
    EXPECT_FALSE(Loading());
    for (int i = 1; i < kPanels; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(Press(PanelPath(i - 1) + "/Next"));
        EXPECT_EQ(MenuLoader::_currentIndex, i);
        EXPECT_TRUE(Loading());
        EXPECT_EQ(Shown(), std::vector<int>{i - 1});  // the old panel stays under the loading one
        Frames(5);
        ASSERT_TRUE(Press("/Canvas/Menus/FakeLoading/Continue"));
        EXPECT_FALSE(Loading());
        EXPECT_EQ(Shown(), std::vector<int>{i});
    }
    ASSERT_TRUE(Press(PanelPath(kPanels - 1) + "/Next"));
    Frames(2);
    EXPECT_EQ(SceneName(), "GamePlay");
    EXPECT_EQ(MenuLoader::_currentIndex, kPanels);
}

TEST_F(MenuLoaderTest, BackStepsWithoutTheFakeLoadingAndDoesNothingOnTheMainMenu) {
    Boot();
    Get<MenuLoader>("/Canvas/Menus").PreviousMenu();
    EXPECT_EQ(MenuLoader::_currentIndex, 0);
    EXPECT_EQ(Shown(), std::vector<int>{0});

    for (int i = 1; i <= 2; ++i) {
        Press(PanelPath(i - 1) + "/Next");
        Press("/Canvas/Menus/FakeLoading/Continue");
    }
    ASSERT_TRUE(Press(PanelPath(2) + "/Back"));
    EXPECT_EQ(MenuLoader::_currentIndex, 1);
    EXPECT_EQ(Shown(), std::vector<int>{1});
    EXPECT_FALSE(Loading());
    ASSERT_TRUE(Press(PanelPath(1) + "/Back"));
    EXPECT_EQ(Shown(), std::vector<int>{0});
    Get<MenuLoader>("/Canvas/Menus").PreviousMenu();
    EXPECT_EQ(MenuLoader::_currentIndex, 0);
    EXPECT_EQ(Shown(), std::vector<int>{0});
}

// The play scene's home button sets the index to 0, its next-level button to 3, before loading
// the menu: that panel shows at once, with no fake loading.
TEST_F(MenuLoaderTest, ComingBackFromALevelShowsThePanelThePlaySceneChose) {
    for (const int index : {0, 3}) {
        SCOPED_TRACE(index);
        Restart();
        MenuLoader::_currentIndex = index;
        Boot();
        EXPECT_EQ(Shown(), std::vector<int>{index});
        EXPECT_FALSE(Loading());
    }
}

}  // namespace
}  // namespace sj::test
