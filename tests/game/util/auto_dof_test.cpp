/*
 * Checks that the autofocus moves the focal distance towards the surface ahead, holds it when
 * nothing is there, and switches the blur on and off with itself. The distance is read on the
 * effect component, and the camera's own depth of field settings must agree with it. SetUp loads
 * the scene without running a frame, so each test decides how much time has passed.
 */
#include "game/util/auto_dof.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/packages/depth_of_field_effect.h"
#include "platform/render/camera.h"
#include "tests/support/game_test.h"

namespace sj::test {
namespace {

// A camera at the origin looking along +z at a wall whose face is 4.5 m away.
constexpr const char* kScene = R"({ "objects": [
  { "name": "Cam", "components": [ { "type": "Camera" }, { "type": "DepthOfFieldEffect", "focalDistance": 10 },
                                   { "type": "AutoDOF" } ] },
  { "name": "Wall", "transform": { "position": [0, 0, 5] }, "components": [ { "type": "BoxCollider" } ] }
] })";

class AutoDOFTest : public GameTest {
protected:
    void SetUp() override { LoadScene(kScene); }
    DepthOfFieldEffect& Effect() { return Get<DepthOfFieldEffect>("/Cam"); }
};

TEST_F(AutoDOFTest, FocusEasesOntoWhatTheCameraLooksAt) {
    Frames(1);
    // One frame covers 2% of the gap: 10 + (4.5 - 10) * 0.02 = 9.89.
    EXPECT_NEAR(Effect().focalDistance, 10 + (4.5f - 10) * 0.02f, 1e-3);  // frame time x delay of the way
    Step(10);
    EXPECT_NEAR(Effect().focalDistance, 4.5f, 0.01);
    EXPECT_NEAR(Get<Camera>("/Cam").depthOfField.focalDistance, 4.5f, 0.01);
}

TEST_F(AutoDOFTest, EmptySkyKeepsTheLastFocus) {
    Step(1);
    const float last = Effect().focalDistance;
    Object("/Wall").SetActive(false);
    Step(2);
    // Exact equality, because with no wall to hit the value must not be written at all, not even
    // eased slightly.
    EXPECT_EQ(Effect().focalDistance, last);
}

TEST_F(AutoDOFTest, SwitchingItSwitchesTheBlur) {
    Frames(1);
    AutoDOF& focus = Get<AutoDOF>("/Cam");
    EXPECT_TRUE(Get<Camera>("/Cam").depthOfField.enabled);
    focus.SetEnabled(false);
    EXPECT_FALSE(Effect().enabled());
    EXPECT_FALSE(Get<Camera>("/Cam").depthOfField.enabled);
    focus.SetEnabled(true);
    EXPECT_TRUE(Effect().enabled());
    EXPECT_TRUE(Get<Camera>("/Cam").depthOfField.enabled);
}

TEST_F(AutoDOFTest, WithoutAnEffectItSaysSoOnce) {
    // SetUp has already loaded the usual scene, so this starts over. A second of frames must still
    // give a single line.
    Restart();
    LogCapture log;
    LoadScene(R"({ "objects": [ { "name": "Cam", "components": [ { "type": "AutoDOF" } ] } ] })");
    Step(1);
    EXPECT_EQ(log.Count("AutoDOF"), 1);
}

}  // namespace
}  // namespace sj::test
