/*
 * Checks the orbit camera: how it chooses and approaches its target, how drags, idling and
 * scrolling move it, how a tap picks another target, and how obstacles in its view fade. Each test
 * loads a scene with its own settings, injects input, runs frames and reads the state back from
 * the camera's Rotation and RaysCaster objects or from its transform. Most tests start from a
 * settled orbit, since the opening glide and the idle drift would otherwise move the camera too.
 */
#include "game/player/my_camera.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "tests/support/game_test.h"
#include "tests/support/scene_json.h"

namespace sj::test {
namespace {

// The orbit camera 10 m behind the origin, looking along +z; `rotation` and `rays` are the fields
// of its settings objects, `others` further objects.
std::string Scene(const Json& rotation, const std::vector<ObjectJson>& others = {}, const Json& rays = Json::object()) {
    // The MainCamera tag matters to the tap tests, which find their screen points through
    // Camera::main().
    return SceneJson()
        .Add(ObjectJson("Cam").Tag("MainCamera").At(0, 2, -10)
                 .With(ComponentJson("Camera"))
                 .With(ComponentJson("MyCamera").Set("Rotation", rotation).Set("RaysCaster", rays)))
        .Add(others)
        .Text();
}

// A still orbit round /A: no glide at the start, no drift.
const Json kSettled = {{"targetObject", "/A"}, {"Arrange", false}, {"idleRotation", false}, {"useCurrentLoc", false}};
// Matches the default pick by tag and layer and has a collider for the ray to hit, so a tap on it
// is turned down only because it is already the target.
const ObjectJson kTargetA = ObjectJson("A").Tag("Player").Set("layer", 8).With(ComponentJson("BoxCollider"));

class MyCameraTest : public GameTest {
protected:
    MyCamera& Orbit() { return Get<MyCamera>("/Cam"); }
    CamRotation& Rotation() { return Orbit().Rotation; }
    Transform& Cam() { return Object("/Cam").transform(); }
    // Despite its name, RoationMinMax holds the current angles, not limits: yaw in x and pitch in
    // y, in degrees.
    float Yaw() { return Rotation().RoationMinMax.x; }
    float Pitch() { return Rotation().RoationMinMax.y; }
    // How far the camera sits from the point it circles.
    float Distance() {
        // The offset is subtracted, so a negative y in it raises the point circled above the
        // target.
        return Vector3::Distance(Cam().position(), Rotation().targetObject->position() - Rotation().targetOffset);
    }
    void Finger(PointerPhase phase, Vector2 at = {640, 360}) { Input::InjectPointer(phase, at, 0); }
};

TEST_F(MyCameraTest, WithoutATargetItCirclesThePlayerOrAPointAhead) {
    struct Case {
        const char* name;
        ObjectJson others;
        const char* circled;
        Vector3 at;
    };
    // With no Player the camera makes its own target 8 m ahead of itself: from (0, 2, -10) along
    // +z that is (0, 2, -2).
    const Case cases[] = {
        {"nothing tagged Player", ObjectJson("Rock").At(5, 0, 0), "Cam Target", {0, 2, -2}},
        {"a Player", ObjectJson("Gator").Tag("Player").At(5, 0, 0), "Gator", {5, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        LoadScene(Scene(Json::object(), {c.others}));
        Frames(1);
        ASSERT_TRUE(Rotation().targetObject);
        EXPECT_EQ(Rotation().targetObject->gameObject().name(), c.circled);
        EXPECT_NEAR(Vector3::Distance(Rotation().targetObject->position(), c.at), 0, 1e-4);
        EXPECT_EQ(GameObject::Find("Cam Target") != nullptr, std::string(c.circled) == "Cam Target");
    }
}

TEST_F(MyCameraTest, StartsFromItsOwnAnglesAndGlidesOntoTheOrbit) {
    // Arrange and useCurrentLoc are left at their defaults here, so the orbit starts from the
    // camera's own angles instead of the set 47 and 10.4, and glides into place.
    LoadScene(Scene({{"targetObject", "/A"}, {"idleRotation", false}}, {kTargetA}));
    Frames(1);
    // Looking straight along +z: no yaw, no pitch.
    EXPECT_NEAR(Yaw(), 0, 1e-3);
    EXPECT_NEAR(Pitch(), 0, 1e-3);
    EXPECT_TRUE(Rotation().Arrange);
    Step(5);
    // The glide clears its own flag on arrival; nothing in the test does so.
    EXPECT_FALSE(Rotation().Arrange);
    // 8 m in front of the target, raised by the offset.
    EXPECT_NEAR(Vector3::Distance(Cam().position(), {0, 0.75f, -8}), 0, 0.05);
}

TEST_F(MyCameraTest, ADragTurnsBySensitivityAndKeepsThePitchInItsLimits) {
    struct Case {
        float mouseX, mouseY;
        int calls;
        float yaw, pitch;
    };
    // The angles start at yaw 47 and pitch 10.4, and each call turns 4 degrees. Moving the mouse
    // up lowers the pitch: 10.4 - 4 = 6.4. Ten calls would reach 50.4 or -29.6, so the limits 25
    // and -3 take over.
    const Case cases[] = {
        {1, 0, 1, 51, 10.4f},     // 1 x 200 x 0.02 = 4 degrees
        {-1, 0, 2, 39, 10.4f},
        {0, 1, 1, 47, 6.4f},
        {0, -1, 1, 47, 14.4f},
        {0, -1, 10, 47, 25},      // up to the top limit
        {0, 1, 10, 47, -3},       // down to the bottom limit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mouse " << c.mouseX << ", " << c.mouseY << " for " << c.calls);
        Restart();
        LoadScene(Scene(kSettled, {kTargetA}));
        Frames(1);  // one idle call before the finger
        ASSERT_FLOAT_EQ(Yaw(), 47);
        Finger(PointerPhase::Down);
        Axis("Mouse X", c.mouseX);
        Axis("Mouse Y", c.mouseY);
        for (int i = 0; i < c.calls; ++i) {
            Frames(1);
            // Checked after each call, because a pitch that overshot and came back later would
            // still end at the right value.
            ASSERT_GE(Pitch(), -3);
            ASSERT_LE(Pitch(), 25);
        }
        EXPECT_NEAR(Yaw(), c.yaw, 1e-3);
        EXPECT_NEAR(Pitch(), c.pitch, 1e-3);
    }
}

TEST_F(MyCameraTest, LeftAloneItDriftsAfter51CallsAndSpeedsUpToItsIdleSpeed) {
    LoadScene(Scene({{"targetObject", "/A"}, {"Arrange", false}, {"useCurrentLoc", false}}, {kTargetA}));
    Frames(50);
    // An exact comparison: during the wait the yaw must not creep at all.
    EXPECT_EQ(Yaw(), 47);
    Frames(1);
    EXPECT_GT(Yaw(), 47);
    float last = Yaw(), step = 0;
    for (int i = 0; i < 3000; ++i) {
        Frames(1);
        const float now = Yaw() - last;
        // The yaw is compared as it is stored, so a wrap at a full turn would show up as a step
        // backwards and fail here.
        ASSERT_GE(now, step - 1e-4f) << "call " << i;  // it only speeds up (to float rounding)
        step = now;
        last = Yaw();
    }
    // The drift levels off at 0.2 degrees a call.
    EXPECT_NEAR(step, 200 * 0.001f, 1e-3);
}

// Whichever tick drives it, the orbit takes one step a frame; only the physics tick stands
// still while the game is stopped.
TEST_F(MyCameraTest, ItsFrameSettingPicksTheTickThatOrbits) {
    struct Case {
        Json frame;
        bool movesWhileStopped;
    };
    // The setting can be given by name or by number; 1 picks the same tick as "Update".
    const Case cases[] = {{"Update", true}, {1, true}, {"FixedUpdate", false}};
    float first = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame.dump());
        Restart();
        // An idleWait of 0 starts the drift without the usual 50 calls of waiting, so the 100
        // frames below are spent turning.
        LoadScene(Scene({{"targetObject", "/A"}, {"Arrange", false}, {"useCurrentLoc", false}, {"idleWait", 0}, {"Frame", c.frame}},
                        {kTargetA}));
        Frames(100);
        // The first case sets the yaw that the others must match. 0 can mark it as unset because a
        // drifting yaw is above 47.
        if (first == 0) first = Yaw();
        EXPECT_GT(Yaw(), 47);
        EXPECT_NEAR(Yaw(), first, 1e-4);
        // Stops the game's time but not its frames. The next case counts on Restart to set it
        // going again.
        Time::SetTimeScale(0);
        Frames(20);
        EXPECT_EQ(Yaw() > first, c.movesWhileStopped);
    }
}

TEST_F(MyCameraTest, ScrollingNeverTakesTheDistanceOutOfItsLimits) {
    // The small scrolls creep up to a limit, while 40 tries to leap past it within one frame;
    // hence the check in each frame and not only at the end.
    for (const float scroll : {1.0f, -1.0f, 40.0f, -40.0f}) {
        SCOPED_TRACE(scroll);
        Restart();
        LoadScene(Scene(kSettled, {kTargetA}));
        Frames(1);
        for (int i = 0; i < 150; ++i) {
            Input::InjectScroll({0, scroll});
            Frames(1);
            ASSERT_GE(Distance(), 7 - 1e-3);
            ASSERT_LE(Distance(), 12 + 1e-3);
        }
        EXPECT_NEAR(Distance(), scroll > 0 ? 7 : 12, 0.01);  // scrolling up comes nearer
    }
}

// A tap on an object that matches the pick (tag "Player" on layer 8 by default) makes the camera
// glide round it; anything else, or the current target, changes nothing.
TEST_F(MyCameraTest, ATapOnAMatchingObjectMakesItTheOrbitTarget) {
    struct Case {
        const char* name;
        const char* tag;
        int layer;
        Json rays;
        bool picked;
    };
    // The middle cases each fail one half of the pick, so tag and layer must both match. A layer
    // of 0 in the settings lifts the layer condition.
    const Case cases[] = {
        {"Player on layer 8", "Player", 8, Json::object(), true},
        {"Player on another layer", "Player", 0, Json::object(), false},
        {"layer 8 untagged", "Untagged", 8, Json::object(), false},
        {"any layer when the pick's layer is 0", "Player", 3, {{"layer", 0}}, true},
        {"any tag when the pick's tag is empty", "Boat", 8, {{"Tag", ""}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        const ObjectJson b = ObjectJson("B").Tag(c.tag).Set("layer", c.layer).At(3, 0, 4).With(ComponentJson("BoxCollider"));
        LoadScene(Scene(kSettled, {kTargetA, b}, c.rays));
        Step(6);  // the camera settles on its orbit
        // Taken only after the camera has settled: if it were still gliding, the object would have
        // moved away from this screen point by the time of the tap.
        const Vector3 onScreen = Camera::main()->WorldToScreenPoint(Object("/B").transform().position());
        Finger(PointerPhase::Down, {onScreen.x, onScreen.y});
        Frames(1);
        // The hit is recorded whether or not it matches the pick, which shows that a refused tap
        // did reach B and was not simply a miss.
        ASSERT_TRUE(Orbit().RaysCaster.hitted);
        EXPECT_EQ(Orbit().RaysCaster.hitted->gameObject().name(), "B");
        EXPECT_EQ(Rotation().targetObject->gameObject().name(), c.picked ? "B" : "A");
        EXPECT_EQ(Rotation().Arrange, c.picked);
        Finger(PointerPhase::Up, {onScreen.x, onScreen.y});
        Frames(1);
        if (!c.picked) continue;
        // Time for the glide to the new target, which ends at the same 8 m as round the old one.
        Step(6);
        EXPECT_FALSE(Rotation().Arrange);
        EXPECT_NEAR(Distance(), 8, 0.05);
    }
}

TEST_F(MyCameraTest, TappingTheCurrentTargetAgainChangesNothing) {
    LoadScene(Scene(kSettled, {kTargetA}));
    Step(6);
    const Vector3 onScreen = Camera::main()->WorldToScreenPoint(Object("/A").transform().position());
    Finger(PointerPhase::Down, {onScreen.x, onScreen.y});
    Frames(1);
    // The ray did hit A, so the tap was seen; with Arrange still off, no new glide was started for
    // it.
    EXPECT_EQ(Orbit().RaysCaster.hitted->gameObject().name(), "A");
    EXPECT_FALSE(Rotation().Arrange);
}

TEST_F(MyCameraTest, AnObstacleInTheViewFadesOutAndBackIn) {
    // Only the orbit is switched off. The look for obstacles does not depend on it, and a still
    // camera keeps the hut straight ahead, at its own height.
    LoadScene(Scene({{"Enable", false}},
                    {ObjectJson("Hut").Tag("obstacle").At(0, 2, -4)
                         .With(ComponentJson("BoxCollider"))
                         .With(ComponentJson("MeshRenderer").Set("materials", Json::array({{{"asset", "Default-Material"}}})))}));
    Material& hut = *Object("/Hut").GetComponent<Renderer>()->material();
    Step(0.9);
    EXPECT_EQ(hut.GetFloat("_Transparency"), 1);  // the first look is after a second
    Step(2.1);
    // The fade is gradual, so it is checked against a threshold near its end: 1 is fully visible,
    // and values near 0 are faded out.
    EXPECT_LT(hut.GetFloat("_Transparency"), 0.1f);
    Object("/Hut").transform().SetPosition({30, 2, -4});
    Step(3);
    EXPECT_GT(hut.GetFloat("_Transparency"), 0.9f);
    EXPECT_EQ(Cam().position(), Vector3(0, 2, -10));  // orbiting off: the camera stays
}

TEST_F(MyCameraTest, ATargetThatGoesAwayLeavesTheCameraStillWithOneLine) {
    LoadScene(Scene(kSettled, {kTargetA}));
    Frames(2);
    // Opened after the first frames, so that only what is logged once the target goes is counted.
    LogCapture log;
    engine().Destroy(Object("/A"));
    Frames(1);  // gone at the end of this frame
    // Read after the frame in which the target goes, since the camera may still move during it.
    const Vector3 at = Cam().position();
    Frames(20);
    EXPECT_EQ(Cam().position(), at);
    // One line for the loss, not one for each of the 20 frames without a target.
    EXPECT_EQ(log.Count("MyCamera"), 1);
}

TEST(CamRotation, ClampAngleWrapsOnceThenClamps) {
    struct Case {
        float angle, min, max, expected;
    };
    // One full turn is added or taken off before the limits apply: -400 becomes -40 and is held to
    // -3. As there is only one wrap, -720 becomes -360, not 0, and that is just within its limits.
    const Case cases[] = {{-370, -360, 360, -10}, {370, -360, 360, 10}, {-400, -3, 25, -3},
                          {30, -3, 25, 25},       {10, -3, 25, 10},     {-720, -360, 360, -360}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(CamRotation::ClampAngle(c.angle, c.min, c.max), c.expected) << c.angle;
}

}  // namespace
}  // namespace sj::test
