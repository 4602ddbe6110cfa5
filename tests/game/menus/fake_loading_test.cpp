/*
 * Tests the timed loading panel together with the MenuLoader that shows it. EnableNextMenu opens
 * the panel, its bar fills over one second, and its onDone event calls FakeLoading_Continue, which
 * swaps the menu panels. The tests step time and read the bar, the percent text and which panels
 * are active.
 */
#include "game/menus/fake_loading.h"

#include "game/menus/menu_loader.h"
#include "platform/core/time.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/support/game_test.h"

namespace sj::test {
namespace {

// Two panels and the fake loading between them, its end bound to the flow as the menu scene
// binds it.
constexpr const char* kFlow = R"({"objects": [
  {"name": "Canvas", "layer": "UI",
   "components": [{"type": "Canvas"}, {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]},
                  {"type": "MenuLoader", "AllMenusParent": "Panels", "FakeLoadingPnl": "FakeLoading"}],
   "children": [
     {"name": "Panels", "layer": "UI", "children": [
       {"name": "First", "layer": "UI", "active": false},
       {"name": "Second", "layer": "UI", "active": false},
       {"name": "Third", "layer": "UI", "active": false}]},
     {"name": "FakeLoading", "layer": "UI", "active": false,
      "components": [{"type": "RectTransform"},
                     {"type": "FakeLoading", "bar": "Bar", "percentText": "Percent", "duration": 1,
                      "onDone": [{"target": "/Canvas", "component": "MenuLoader", "operation": "FakeLoading_Continue"}]}],
      "children": [
        {"name": "Bar", "layer": "UI", "components": [{"type": "RectTransform"}, {"type": "Image", "fillMethod": "Horizontal"}]},
        {"name": "Percent", "layer": "UI", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]}]})";

class FakeLoadingShow : public GameTest {
protected:
    // The index is static and outlives a scene, so it is reset before the load; otherwise a test
    // would start on the panel where the last one ended.
    void SetUp() override {
        MenuLoader::_currentIndex = 0;
        LoadScene(kFlow);
        Frames(1);
    }
    float Fill() const { return Get<Image>("/Canvas/FakeLoading/Bar").fillAmount(); }
    std::string Percent() const { return Get<Text>("/Canvas/FakeLoading/Percent").text; }
};

TEST_F(FakeLoadingShow, FillsItsBarThenMovesTheFlowOnOnce) {
    Get<MenuLoader>("/Canvas").EnableNextMenu();
    EXPECT_TRUE(Active("/Canvas/FakeLoading"));
    Step(0.5);
    EXPECT_NEAR(Fill(), 0.5f, 0.03f);
    EXPECT_TRUE(Active("/Canvas/Panels/First"));
    EXPECT_FALSE(Active("/Canvas/Panels/Second"));
    // This brings the total to 1.02 seconds, just past the duration of 1, so the swap must have
    // happened. At 0.5 the first panel was still the active one.
    Step(0.52);
    EXPECT_FALSE(Active("/Canvas/FakeLoading"));
    EXPECT_TRUE(Active("/Canvas/Panels/Second"));
    EXPECT_FALSE(Active("/Canvas/Panels/First"));
    EXPECT_EQ(Percent(), "100%");
    // Another full duration passes. If onDone fired a second time, the index would go past 1 and
    // the third panel would replace the second.
    Step(1);  // shown once, moved once
    EXPECT_EQ(MenuLoader::_currentIndex, 1);
    EXPECT_TRUE(Active("/Canvas/Panels/Second"));
}

TEST_F(FakeLoadingShow, EveryShowStartsAgainFromAnEmptyBar) {
    Get<MenuLoader>("/Canvas").EnableNextMenu();
    Step(1.1);
    Get<MenuLoader>("/Canvas").EnableNextMenu();
    Frames(1);
    // The first show ended at 100%, so a low fill after one frame proves that the bar was reset
    // and not carried over.
    EXPECT_LT(Fill(), 0.05f);
    EXPECT_EQ(Percent(), "2%");
    Step(1.1);
    EXPECT_TRUE(Active("/Canvas/Panels/Third"));
    EXPECT_FALSE(Active("/Canvas/Panels/Second"));
}

// A time scale left at 0 (a paused level's, say) does not hold the player on the loading panel.
TEST_F(FakeLoadingShow, RunsOnRealTimeWhenTheGameIsStopped) {
    Time::SetTimeScale(0);
    Get<MenuLoader>("/Canvas").EnableNextMenu();
    Step(1.1);
    EXPECT_TRUE(Active("/Canvas/Panels/Second"));
    // The time scale is global, so it is put back for whatever runs next.
    Time::SetTimeScale(1);
}

}  // namespace
}  // namespace sj::test
