#include "game/scene_menus/async_loading.h"

#include <string>
#include <vector>

#include "menus_scene.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/support/game_test.h"

namespace sj::test {
namespace {

using namespace menus;

std::string LoadingScene(float startFill = 0) {
    return SceneJson()
        .Add(Canvas({ObjectJson("Loading").Layer("UI").Active(false)
                         .With(ComponentJson("RectTransform"))
                         .With(ComponentJson("Async_Loading").Set("loadingSlider", "Bar").Set("loadingText", "Percent"))
                         .Children({Plain("Bar", true,
                                          {ComponentJson("Image").Set("fillMethod", "Horizontal").Set("fillAmount", startFill)}),
                                    TextAt("Percent")})}))
        .Text();
}

class AsyncLoadingTest : public GameTest {
protected:
    void Boot(float startFill = 0) {
        LoadScenes({{"ModeSelecton", LoadingScene(startFill)}, {"GamePlay", kEmpty}});
        Frames(1);
    }
    // The percentages shown, a frame at a time, until the scene is replaced.
    std::vector<std::string> RunUntilReplaced(int maxFrames = 200) {
        std::vector<std::string> shown;
        for (int i = 0; i < maxFrames && SceneName() == "ModeSelecton"; ++i) {
            Frames(1);
            if (GameObject* text = Find("/Canvas/Loading/Percent")) shown.push_back(text->GetComponent<Text>()->text);
        }
        return shown;
    }
};

// The scene is ready within a frame, yet the bar fills for a whole second before it is let in.
TEST_F(AsyncLoadingTest, AFastLoadStillShowsTheBarFillingForASecond) {
    Boot();
    LogCapture log;
    Async_Loading::scenename = "GamePlay";
    Object("/Canvas/Loading").SetActive(true);
    Step(0.5);
    EXPECT_EQ(SceneName(), "ModeSelecton");
    const int half = std::stoi(Get<Text>("/Canvas/Loading/Percent").text);
    EXPECT_NEAR(half, 50, 4);  // the bar, not the load's 90 %
    EXPECT_NEAR(Get<Image>("/Canvas/Loading/Bar").fillAmount(), half / 100.0f, 0.011f);

    std::vector<std::string> shown = RunUntilReplaced();
    EXPECT_EQ(SceneName(), "GamePlay");
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), "100%");
    int last = half;
    for (const std::string& s : shown) {
        ASSERT_EQ(s.back(), '%') << s;
        const int value = std::stoi(s);
        EXPECT_GE(value, last) << s;
        last = value;
    }
    // From activation to the switch: one second of bar and the frames around it.
    const int frames = 25 + static_cast<int>(shown.size());
    EXPECT_GE(frames, 50);
    EXPECT_LE(frames, 54);
    EXPECT_TRUE(log.HasLine("name :GamePlay"));
    EXPECT_TRUE(log.HasLine("Pro :0"));
}

TEST_F(AsyncLoadingTest, TheFirstShownValueIsTheFirstFramesShare) {
    Boot();
    Async_Loading::scenename = "GamePlay";
    Object("/Canvas/Loading").SetActive(true);
    std::string first;
    for (int i = 0; i < 5 && first.empty(); ++i) {
        Frames(1);
        first = Get<Text>("/Canvas/Loading/Percent").text;
    }
    EXPECT_EQ(first, "2%");  // one 0.02 s frame of the bar
}

// The bar's fill is held at 1 by the image, so a bar that starts half full lets the scene in
// after half a second, and never overshoots past the point where the comparison holds.
TEST_F(AsyncLoadingTest, ABarThatStartsHalfFullSwitchesSooner) {
    Boot(0.5f);
    Async_Loading::scenename = "GamePlay";
    Object("/Canvas/Loading").SetActive(true);
    const std::vector<std::string> shown = RunUntilReplaced();
    EXPECT_EQ(SceneName(), "GamePlay");
    EXPECT_EQ(shown.back(), "100%");
    EXPECT_LE(shown.size(), 29u);
}

TEST_F(AsyncLoadingTest, ANameNoSceneBearsLeavesTheEngineToSaySo) {
    Boot();
    LogCapture log;
    Async_Loading::scenename = "FirstFinalTrack_QZT";
    Object("/Canvas/Loading").SetActive(true);
    Step(2);
    EXPECT_EQ(SceneName(), "ModeSelecton");
    EXPECT_TRUE(log.HasLine("name :FirstFinalTrack_QZT"));
    EXPECT_TRUE(log.HasLine("Scene \"FirstFinalTrack_QZT\" couldn't be loaded: it is not in the build list"));
    EXPECT_FALSE(log.Contains("MissingReference"));
    // The button starts it again, with a name that loads.
    Async_Loading::scenename = "GamePlay";
    ASSERT_TRUE(Get<Async_Loading>("/Canvas/Loading").CallOperation("loadButton"));
    Step(1.2);
    EXPECT_EQ(SceneName(), "GamePlay");
}

}  // namespace
}  // namespace sj::test
