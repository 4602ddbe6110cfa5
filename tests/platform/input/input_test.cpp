/*
 * Injects key, pointer, gamepad and on-screen control input and checks what the Input calls report
 * frame by frame. Injected device events wait in a queue until the next frame polls them, so a
 * test injects, runs frames and then reads; virtual axis values can be read at once. A frame lasts
 * 0.1 seconds, and the expected numbers for smoothed axes rest on that. Keys, Axes and Pointers
 * are aliases of one fixture class.
 */
#include "platform/core/log.h"
#include "tests/platform/input/input_fixture.h"

namespace sj::test {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatNear;
using Keys = InputTest;
using Axes = InputTest;
using Pointers = InputTest;

TEST_F(Keys, DownAndUpEdgesHoldForExactlyTheFrameOfTheChange) {
    std::vector<std::string> seen;  // per frame: held, down, up as seen by Update
    // The lambda holds seen by reference, so frames must be run only while this test body is still
    // active.
    Watch([&] {
        seen.push_back(std::string(Input::GetKey("space") ? "H" : "-") + (Input::GetKeyDown("space") ? "D" : "-") +
                       (Input::GetKeyUp("space") ? "U" : "-"));
    });
    Frames(1);
    ASSERT_TRUE(Input::InjectKey("space", true));
    EXPECT_FALSE(Input::GetKey("space"));  // queued until the next frame's poll
    Frames(3);
    ASSERT_TRUE(Input::InjectKey("Space", false));  // names are not case-sensitive
    Frames(2);
    // Down and up within one frame: both edges in that frame, not held after it.
    Input::InjectKey("space", true);
    Input::InjectKey("space", false);
    Frames(2);
    // One entry per frame, 1 + 3 + 2 + 2 = 8. The press shows D only in its first frame, and the
    // quick tap shows both edges without H.
    EXPECT_THAT(seen, ElementsAre("---", "HD-", "H--", "H--", "--U", "---", "-DU", "---"));
}

TEST_F(Keys, UnknownNamesAreRefusedAndReadFalseWithOneLogLine) {
    LogCapture log;
    EXPECT_FALSE(Input::InjectKey("hyperspace", true));
    EXPECT_FALSE(Input::IsKeyName("hyperspace"));
    EXPECT_TRUE(Input::IsKeyName("left shift"));
    EXPECT_FALSE(Input::GetKey("hyperspace"));
    EXPECT_FALSE(Input::GetKeyDown("hyperspace"));
    // Four calls used the unknown name, yet it may be logged only once, or a script that reads it
    // every frame would flood the log.
    EXPECT_EQ(log.Count("hyperspace"), 1);
}

TEST_F(Keys, LosingFocusLetsGoOfEverythingHeld) {
    Input::InjectKey("w", true);
    // The explicit id 0 makes this a finger; without an id the event would belong to the mouse.
    Input::InjectPointer(PointerPhase::Down, {5, 5}, 0);
    Frames(1);
    Input::InjectFocusLost();
    Frames(1);
    EXPECT_FALSE(Input::GetKey("w"));
    // Losing focus counts as a release, so code waiting for the key's up edge still gets it. The
    // touch likewise stays listed for this frame, as Canceled.
    EXPECT_TRUE(Input::GetKeyUp("w"));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
}

TEST_F(Axes, ButtonAxesSmoothTowardsThePressedSideAndSnapBack) {
    Input::InjectKey("d", true);
    Frames(1);
    EXPECT_THAT(Input::GetAxis("Horizontal"), FloatNear(0.3f, 1e-5f));
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    Frames(5);
    // Steps of 0.3 would reach 1.2 in the fourth frame; the value is held at 1, so an exact
    // comparison works.
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    // The opposite side snaps to 0 first, then moves on.
    Input::InjectKey("d", false);
    Input::InjectKey("left", true);
    Frames(1);
    // Without the snap one frame would only have brought the axis from 1 down to 0.7.
    EXPECT_THAT(Input::GetAxis("Horizontal"), FloatNear(-0.3f, 1e-5f));
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
    // Released: gravity brings it back to rest.
    Input::InjectKey("left", false);
    Frames(1);
    EXPECT_THAT(Input::GetAxis("Horizontal"), FloatNear(0.0f, 1e-5f));
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
}

TEST_F(Axes, VirtualAxesCombineWithTheDevicesFurthestPushedWins) {
    ASSERT_TRUE(Input::SetVirtualAxis("Vertical", 0.5f));
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.5f);  // at once, no smoothing
    EXPECT_EQ(Input::GetVirtualAxis("Vertical"), 0.5f);
    EXPECT_EQ(Input::GetDeviceAxis("Vertical"), 0.0f);
    Input::InjectKey("w", true);
    Frames(1);
    EXPECT_THAT(Input::GetAxis("Vertical"), FloatNear(0.5f, 1e-6f));  // keys at 0.3 so far
    Frames(4);
    // The key has now been held for five frames and has passed the virtual 0.5, which itself stays
    // unchanged.
    EXPECT_EQ(Input::GetAxis("Vertical"), 1.0f);
    EXPECT_EQ(Input::GetVirtualAxis("Vertical"), 0.5f);

    // A name only an on-screen control feeds.
    Input::SetVirtualAxis("Steer", -0.7f);
    EXPECT_EQ(Input::GetAxis("Steer"), -0.7f);
    LogCapture log;
    // NaN is refused and the earlier share of -0.7 stays in force.
    EXPECT_FALSE(Input::SetVirtualAxis("Steer", std::nanf("")));
    EXPECT_EQ(Input::GetAxis("Steer"), -0.7f);
    Input::ClearVirtualAxis("Steer");
    // With its only share cleared, the name is neither a configured axis nor a fed one, so it
    // reads 0.
    EXPECT_EQ(Input::GetAxis("Steer"), 0.0f);
    EXPECT_TRUE(log.Contains("\"Steer\" is not set up"));

    // On-screen controls go with their scene.
    Input::SetVirtualAxis("Horizontal", 1);
    InputSystem::Find(engine())->SceneUnloading();
    EXPECT_EQ(Input::GetVirtualAxis("Horizontal"), 0.0f);
}

TEST_F(Axes, ControlsFeedingOneNameKeepTheirOwnShares) {
    Input::SetVirtualAxis("Horizontal", 0.3f, 7);
    Input::SetVirtualAxis("Horizontal", -0.6f, 9);
    EXPECT_EQ(Input::GetVirtualAxis("Horizontal"), -0.6f);
    Input::SetVirtualAxis("Horizontal", 0.2f);  // a script's value is one more share
    EXPECT_EQ(Input::GetAxis("Horizontal"), -0.6f);
    Input::SetVirtualAxis("Horizontal", 0, 9);
    EXPECT_EQ(Input::GetVirtualAxis("Horizontal"), 0.3f);
    Input::ClearVirtualAxis("Horizontal", 7);
    EXPECT_EQ(Input::GetVirtualAxis("Horizontal"), 0.2f);
    Input::ClearVirtualAxis("Horizontal");
    EXPECT_EQ(Input::GetVirtualAxis("Horizontal"), 0.0f);
}

TEST_F(Axes, GamepadStickHasADeadZoneAndButtonsDriveNamedButtons) {
    Input::InjectGamepadAxis(0, 0.1f);
    Frames(1);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    Input::InjectGamepadAxis(0, -0.6f);
    Input::InjectKey("joystick button 0", true);
    Frames(1);
    // The stick's value arrives in full after one frame, without the 0.3 steps of keys, while the
    // 0.1 before it fell within the dead zone.
    EXPECT_THAT(Input::GetAxis("Horizontal"), FloatNear(-0.6f, 1e-6f));
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    EXPECT_TRUE(Input::GetButton("Jump"));
    Frames(1);
    EXPECT_FALSE(Input::GetButtonDown("Jump"));
}

TEST_F(Axes, KeyboardRunAxisAndCustomAxes) {
    Input::InjectKey("left shift", true);
    Frames(1);
    EXPECT_GT(Input::GetDeviceAxis("run"), 0.0f);
    std::vector<InputAxis> axes = DefaultInputAxes();
    InputAxis turn;
    turn.name = "Turn";
    turn.negativeButton = "q";
    turn.positiveButton = "e";
    // Inverting flips the sign, so holding the positive button "e" settles at -1.
    turn.invert = true;
    axes.push_back(turn);
    Input::SetAxes(axes);
    Input::InjectKey("e", true);
    Frames(5);
    EXPECT_EQ(Input::GetAxis("Turn"), -1.0f);
}

TEST_F(Pointers, FingersGoThroughTheirPhasesAndTheMouseFollowsItsPointer) {
    Input::InjectPointer(PointerPhase::Down, {10, 20}, 0);
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::InjectPointer(PointerPhase::Move, {15, 30}, 0);
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The movement since the previous position: (15, 30) - (10, 20).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(5, 10));
    Input::InjectPointer(PointerPhase::Up, {15, 30}, 0);
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));  // fingers are not the mouse

    // Puts the mouse at a known place first, so that the movement measured in the next frame
    // starts from (100, 100).
    Input::InjectPointer(PointerPhase::Move, {100, 100});
    Frames(1);
    Input::InjectPointer(PointerPhase::Down, {130, 90});
    Frames(1);
    EXPECT_EQ(Input::mousePosition(), Vector3(130, 90, 0));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_THAT(Input::GetAxis("Mouse X"), FloatNear(3.0f, 1e-5f));  // 30 pixels x 0.1
    EXPECT_THAT(Input::GetAxis("Mouse Y"), FloatNear(-1.0f, 1e-5f));
    // Holds the events of the latest frame only; the Move from the frame before is gone.
    ASSERT_EQ(Input::framePointerEvents().size(), 1u);
    EXPECT_EQ(Input::framePointerEvents()[0].phase, PointerPhase::Down);
    Frames(1);
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);

    EXPECT_FALSE(Input::InjectPointer(PointerPhase::Down, {1, 1}, -7));
    EXPECT_FALSE(Input::InjectPointer(PointerPhase::Down, {std::nanf(""), 1}, 1));
    LogCapture log;
    // No touch is left, so index 3 is out of range: the result is a touch with finger id -1 and a
    // log line, not a failure.
    EXPECT_EQ(Input::GetTouch(3).fingerId, -1);
    EXPECT_TRUE(log.Contains("GetTouch(3)"));
}

}  // namespace
}  // namespace sj::test
