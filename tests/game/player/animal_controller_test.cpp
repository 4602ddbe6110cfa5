/*
 * Drives a deer with injected joystick axes and checks where it goes, which way it faces and which
 * clip it shows. The fixture loads a small scene before each test and adds the standing clip under
 * the name the controller plays. Tests that need several set-ups call Restart and then Load again
 * for each one. Axis values are set first and take effect as Step or Frames advances the game, so
 * positions and clips are read only after that.
 */
#include "game/player/animal_controller.h"

#include <string>

#include "platform/anim/animation.h"
#include "platform/anim/animation_clip.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/data/assets.h"
#include "tests/support/game_test.h"

namespace sj::test {
namespace {

// A deer turned to face +x (so its right is -z), and the "Body" object whose first child the
// controller hides.
constexpr const char* kScene = R"({ "objects": [
  { "name": "Deer", "transform": { "position": [0, 0, 0], "rotation": [0, 90, 0] },
    "components": [ { "type": "Animation", "playAutomatically": false,
                      "clips": [ {"asset": "deer/walk"}, {"asset": "deer/run"} ] },
                    { "type": "AnimalController" } ] },
  { "name": "Body", "tag": "Body", "children": [ { "name": "Skin" }, { "name": "Shadow" } ] }
] })";

class AnimalControllerTest : public GameTest {
protected:
    void SetUp() override { Load(kScene); }
    // Used by SetUp and again by tests that restart. The scene text lists only the walk and run
    // clips, so the standing clip is added here from the assets. A deer without an Animation is
    // accepted and simply gets no clip.
    void Load(const std::string& scene) {
        LoadScene(scene);
        // The standing clip under the name the controller plays.
        Animation* clips = Object("/Deer").GetComponent<Animation>();
        AnimationClip* idle = Assets::Find<AnimationClip>("deer/idle");
        // A failure here leaves only this function; a test body that called Load itself would
        // carry on.
        ASSERT_NE(idle, nullptr);
        if (clips) clips->AddClip(*idle, "idleStand");
    }
    AnimalController& Controller() { return Get<AnimalController>("/Deer"); }
    Transform& Deer() { return Object("/Deer").transform(); }
    // Names the clip that is enabled at practically full weight. In the middle of a cross-fade no
    // clip reaches 0.999 and the result is empty, so callers let the fade finish first.
    std::string Showing() {
        Animation& clips = Get<Animation>("/Deer");
        for (const char* name : {"idleStand", "walk", "run"})
            if (const AnimationState* s = clips.GetState(name); s && s->enabled && s->weight >= 0.999f) return name;
        return "";
    }
};

TEST_F(AnimalControllerTest, StandsStillWithoutInput) {
    Step(1);
    EXPECT_EQ(Deer().position(), Vector3::zero());
    EXPECT_EQ(Showing(), "idleStand");
    // Only the first child of the tagged object is hidden; its sibling stays active.
    EXPECT_FALSE(Object("/Body/Skin").activeSelf());
    EXPECT_TRUE(Object("/Body/Shadow").activeSelf());
    EXPECT_TRUE(AnimalController::instance == &Controller());
}

// One second of joystick at the pace the speed button leaves: along the deer's own forward (+x)
// and right (-z), never turning it.
TEST_F(AnimalControllerTest, WalksAndRunsAtItsPace) {
    struct Case {
        const char* name;
        // Each press switches between walking at 1.5 and running at 3.5 units a second, so two
        // presses end at a walk again.
        int speedPresses;
        float vertical, horizontal;
        Vector3 moved;
        const char* clip;
    };
    const Case cases[] = {
        {"walk forward", 0, 1, 0, {1.5f, 0, 0}, "walk"},
        {"run forward", 1, 1, 0, {3.5f, 0, 0}, "run"},
        {"back to walking", 2, 1, 0, {1.5f, 0, 0}, "walk"},
        {"walk backward", 0, -1, 0, {-1.5f, 0, 0}, "walk"},
        {"sidestep right", 0, 0, 1, {0, 0, -1.5f}, "walk"},
        {"run sideways left", 1, 0, -1, {0, 0, 3.5f}, "run"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh controller for each case keeps the presses from adding up: the one of "run
        // forward" and the two of "back to walking" would make three and leave the deer running.
        Restart();
        Load(kScene);
        Frames(1);
        for (int i = 0; i < c.speedPresses; ++i) Controller().SpeedButton();
        const Vector3 start = Deer().position();
        Axis("Vertical", c.vertical);
        Axis("Horizontal", c.horizontal);
        Step(1);
        EXPECT_NEAR(Vector3::Distance(Deer().position() - start, c.moved), 0, 1e-3);
        EXPECT_NEAR(Deer().eulerAngles().y, 90, 1e-3);
        EXPECT_EQ(Showing(), c.clip);
    }
}

TEST_F(AnimalControllerTest, TheTouchAxisTurnsItTowardsItsSign) {
    Frames(1);
    Axis("Mouse X", 1);
    Step(0.5);
    // The later check compares with this yaw, not with the starting 90, because the test fixes
    // only the direction of the turn and not its rate.
    const float right = Deer().eulerAngles().y;
    EXPECT_GT(right, 90.5f);
    EXPECT_EQ(Showing(), "walk");
    Axis("Mouse X", -1);
    Step(1);
    EXPECT_LT(Deer().eulerAngles().y, right - 1);
    EXPECT_EQ(Deer().position(), Vector3::zero());  // turning alone goes nowhere
}

TEST_F(AnimalControllerTest, WithoutABodyChildItSaysSoOnceAndStillWalks) {
    // Two ways to have nothing to hide: a tagged object without children, and no tagged object at
    // all.
    for (const char* body : {R"({ "name": "Body", "tag": "Body" })", R"({ "name": "Nothing" })"}) {
        SCOPED_TRACE(body);
        Restart();
        // Created anew in each round and before Load, so the count covers start-up messages and
        // belongs to this scene alone.
        LogCapture log;
        // This deer has no rotation, so forward is +z and one second of walking takes it to z 1.5.
        // It also has no Animation, which must not stop it from moving.
        Load(std::string(R"({ "objects": [ { "name": "Deer", "components": [ { "type": "AnimalController" } ] }, )") +
             body + " ] }");
        Axis("Vertical", 1);
        Step(1);
        EXPECT_EQ(log.Count("\"Body\""), 1);
        EXPECT_NEAR(Deer().position().z, 1.5f, 1e-3);
    }
}

}  // namespace
}  // namespace sj::test
