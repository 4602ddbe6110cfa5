// The game-test harness itself: a scene fault or an unreachable button fails the test with the
// reason, and the scene runs on the program's real systems.
#include <gtest/gtest-spi.h>

#include <stdexcept>

#include "platform/physics/rigidbody.h"
#include "tests/support/game_test.h"

namespace sj::test {
namespace {

using Harness = GameTest;

// A button and, when `covered`, a full-screen image drawn over it.
std::string Buttons(bool covered) {
    // The text opens with a comma because it is spliced into the children array straight after
    // "Go". Anchors from 0,0 to 1,1 stretch the image over the whole canvas, and as the later
    // sibling it is drawn on top.
    const std::string cover = R"(, {"name": "Cover", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
                                    "anchorMax": [1, 1]}, {"type": "Image"}]})";
    return R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}],
      "children": [{"name": "Go", "components": [{"type": "RectTransform", "sizeDelta": [200, 80]},
                                                  {"type": "Image"}, {"type": "Button"}]})" +
           (covered ? cover : "") + "]}]}";
}

TEST_F(Harness, ASceneFaultFailsTheTestWithFileLineAndField) {
    // The macro passes only if the block raises exactly one non-fatal failure containing the given
    // text. LoadScene also throws after reporting, so the exception is caught inside the block.
    EXPECT_NONFATAL_FAILURE(
        {
            try {
                LoadScene("{\"objects\": [\n  {\"name\": \"Box\", \"components\": [{\"type\": \"Rigidbody\", \"mas\": 2}]}]}");
            } catch (const std::runtime_error&) {
            }
        },
        "scenes/Test.json:2:56: /Box: Rigidbody has no field \"mas\"");
    EXPECT_EQ(SceneName(), "");
}

TEST_F(Harness, APressReachesOnlyAButtonAFingerCanReach) {
    LoadScene(Buttons(false));
    Frames(1);
    EXPECT_TRUE(Press("/Canvas/Go"));
    Object("/Canvas/Go").SetActive(false);
    EXPECT_NONFATAL_FAILURE(Press("/Canvas/Go"), "/Canvas/Go is inactive");

    // The first scene is dropped, so the covered button is tested without the one just made
    // inactive.
    Restart();
    LoadScene(Buttons(true));
    Frames(1);
    EXPECT_NONFATAL_FAILURE(Press("/Canvas/Go"), "covered by /Canvas/Cover");
    EXPECT_NONFATAL_FAILURE(
        {
            try {
                Object("/Canvas/Stop");
            } catch (const std::runtime_error&) {
            }
        },
        "no object at /Canvas/Stop");
}

TEST_F(Harness, ScenesRunOnTheRealPhysics) {
    LoadScene(R"({"objects": [
      {"name": "Ground", "transform": {"position": [0, -0.5, 0]},
       "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]},
      {"name": "Crate", "transform": {"position": [0, 3, 0]},
       "components": [{"type": "BoxCollider"}, {"type": "Rigidbody", "mass": 2}]}]})");
    Step(0.5);
    // Under gravity of about 9.8, half a second of fall covers some 1.2 units and reaches a speed
    // near 4.9, so the crate is around y 1.8, well past both limits.
    EXPECT_LT(Object("/Crate").transform().position().y, 2.5f);
    EXPECT_LT(Get<Rigidbody>("/Crate").velocity().y, -3.0f);  // still falling
    Step(3);
    // The ground is 1 high and centred at -0.5, so its top is at 0 and a crate of height 1 rests
    // with its centre at 0.5.
    EXPECT_NEAR(Object("/Crate").transform().position().y, 0.5f, 0.05f);  // resting on the ground
}

}  // namespace
}  // namespace sj::test
