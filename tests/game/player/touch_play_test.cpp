// The play scene's controls under a phone player's fingers: touch-screen events (as SDL
// delivers them) reach the stick, the touch pad, the bite button and the power-up buttons, with
// several fingers on the screen at once.
#include "app/autopilot.h"
#include "game/player/alligator_controller.h"
#include "game/player/damage_giver.h"
#include "platform/core/application.h"
#include "platform/input/input.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "tests/support/game_test.h"
#include "tests/support/screen_shapes.h"

namespace sj::test {
namespace {

class TouchPlay : public GameTest, public testing::WithParamInterface<ScreenShape> {
protected:
    void SetUp() override {
        SetScreen(engine(), GetParam());
        LoadShippedGame(SWAMPJAW_ASSETS_DIR);
        ASSERT_TRUE(engine().LoadSceneNow(engine().BuildIndexOf("GamePlay")));
        Frames(1);
        Tap(1, "/HUD/MissionPanel/Close");
        Tap(1, "/HUD/ControlsTutorial/Close");
        Step(3);
        ASSERT_TRUE(Active("/HUD/Controls/Joystick"));
        // An enemy within reach, so that holding BITE bites.
        DamageGiver::instance.get()->canAttack = true;
    }
    // Where an object's centre is, as the touch screen reports it (fractions from the top left),
    // moved by (dx, dy) of its own size.
    Vector2 On(const std::string& path, float dx = 0, float dy = 0) {
        const Rect r = ScreenRectOf(Object(path));
        const Vector2 p = r.center() + Vector2{dx * r.width, dy * r.height};
        return {p.x / static_cast<float>(Screen::width()), 1 - p.y / static_cast<float>(Screen::height())};
    }
    void Finger(PointerPhase phase, int id, Vector2 at) {
        EXPECT_TRUE(Input::InjectFinger(phase, id, at)) << "finger " << id;
    }
    void Tap(int id, const std::string& path) {
        Finger(PointerPhase::Down, id, On(path));
        Frames(1);
        Finger(PointerPhase::Up, id, On(path));
        Frames(1);
    }
    AlligatorController& Animal() { return *AlligatorController::instance.get().get(); }
};

TEST_P(TouchPlay, OneThumbHoldsTheStickWhileTheOtherSteersOnThePadOrHoldsBite) {
    // The left thumb pushes the stick up; the animal walks.
    Finger(PointerPhase::Down, 7, On("/HUD/Controls/Joystick"));
    Frames(1);
    Finger(PointerPhase::Move, 7, On("/HUD/Controls/Joystick", 0, 0.45f));
    Frames(2);
    EXPECT_GT(Input::GetAxis("Vertical"), 0.8f);
    // The right thumb swipes across the pad: the running animal turns right, the stick stays pushed.
    const float heading = Animal().transform().eulerAngles().y;
    Finger(PointerPhase::Down, 8, On("/HUD/Controls/TouchPad", -0.3f, 0));
    Frames(1);
    for (int i = 1; i <= 12; ++i) {
        Finger(PointerPhase::Move, 8, On("/HUD/Controls/TouchPad", -0.3f + 0.04f * static_cast<float>(i), 0));
        Frames(1);
    }
    EXPECT_GT(Mathf::DeltaAngle(heading, Animal().transform().eulerAngles().y), 1.0f);
    EXPECT_GT(Input::GetAxis("Vertical"), 0.8f);
    Finger(PointerPhase::Up, 8, On("/HUD/Controls/TouchPad", 0.18f, 0));
    Frames(1);
    EXPECT_GT(Input::GetAxis("Vertical"), 0.8f) << "lifting the other thumb let go of the stick";
    // Then it holds BITE: the animal bites while the stick is still pushed.
    Finger(PointerPhase::Down, 8, On("/HUD/Controls/Attack"));
    Frames(2);
    EXPECT_TRUE(Animal().AttackbeforeEat);
    EXPECT_GT(Input::GetAxis("Vertical"), 0.8f);
    Finger(PointerPhase::Up, 8, On("/HUD/Controls/Attack"));
    Frames(1);
    EXPECT_FALSE(Animal().AttackbeforeEat);
    Finger(PointerPhase::Up, 7, On("/HUD/Controls/Joystick", 0, 0.45f));
    Frames(1);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0);
}

TEST_P(TouchPlay, TwoFingersLandingInOneFrameEachTakeTheirControl) {
    Finger(PointerPhase::Down, 3, On("/HUD/Controls/Joystick", 0, 0.45f));
    Finger(PointerPhase::Down, 4, On("/HUD/Controls/Attack"));
    Frames(2);
    EXPECT_GT(Input::GetAxis("Vertical"), 0.8f);
    EXPECT_TRUE(Animal().AttackbeforeEat);
    Finger(PointerPhase::Up, 3, On("/HUD/Controls/Joystick", 0, 0.45f));
    Finger(PointerPhase::Up, 4, On("/HUD/Controls/Attack"));
    Frames(1);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0);
    EXPECT_FALSE(Animal().AttackbeforeEat);
}

TEST_P(TouchPlay, AFingerThatSlidesOffAButtonPressesNothingAndLeavesNothingHeld) {
    // BITE stays held while the finger is down, wherever it slides, and lets go when it lifts.
    Finger(PointerPhase::Down, 5, On("/HUD/Controls/Attack"));
    Frames(1);
    Finger(PointerPhase::Move, 5, On("/HUD/Controls/Attack", -1.5f, 0));
    Frames(1);
    EXPECT_TRUE(Animal().AttackbeforeEat);
    Finger(PointerPhase::Up, 5, On("/HUD/Controls/Attack", -1.5f, 0));
    Frames(1);
    EXPECT_FALSE(Animal().AttackbeforeEat);
    // A power-up pressed and slid away is not used; tapped, it is.
    ASSERT_FALSE(Active("/HUD/PowerUpTimer"));
    Finger(PointerPhase::Down, 5, On("/HUD/PowerUps/SpeedUp"));
    Frames(1);
    Finger(PointerPhase::Move, 5, On("/HUD/PowerUps/SpeedUp", 0, 2));
    Frames(1);
    Finger(PointerPhase::Up, 5, On("/HUD/PowerUps/SpeedUp", 0, 2));
    Frames(2);
    EXPECT_FALSE(Active("/HUD/PowerUpTimer"));
    Tap(5, "/HUD/PowerUps/SpeedUp");
    EXPECT_TRUE(Active("/HUD/PowerUpTimer"));
    EXPECT_EQ(UiSystem::Current()->PressedBy(0), nullptr) << "a finger's press outlived it";
}

TEST_P(TouchPlay, TheAutopilotOnTouchPlaysWithItsThumbsOnTheStick) {
    Autopilot pilot;
    pilot.SetTouch(true);
    pilot.SetGoal(Autopilot::Goal::Hunt);
    const Vector3 start = Animal().transform().position();
    for (int i = 0; i < 120; ++i) {
        pilot.Drive(engine());
        Frames(1);
    }
    const std::vector<int> onStick = UiSystem::Current()->PointersOn(Object("/HUD/Controls/Joystick"));
    ASSERT_EQ(onStick.size(), 1u);
    EXPECT_LT(onStick[0], 10) << "not a finger of the touch screen";
    EXPECT_GT(Vector3::Distance(start, Animal().transform().position()), 2.0f);
    pilot.SetGoal(Autopilot::Goal::Off);
    Frames(1);
    EXPECT_TRUE(UiSystem::Current()->PointersOn(Object("/HUD/Controls/Joystick")).empty());
}

TEST(TouchInput, FingersOffTheScreenOrNotDownAreRefused) {
    EXPECT_FALSE(Input::InjectFinger(PointerPhase::Down, 1, {1.2f, 0.5f}));
    EXPECT_FALSE(Input::InjectFinger(PointerPhase::Move, 99, {0.5f, 0.5f}));
    EXPECT_FALSE(Input::InjectFinger(PointerPhase::Up, 99, {0.5f, 0.5f}));
}

INSTANTIATE_TEST_SUITE_P(Shapes, TouchPlay, testing::Values(ScreenShape{1280, 720}, ScreenShape{720, 1280}),
                         [](const auto& info) { return ShapeName(info.param); });

}  // namespace
}  // namespace sj::test
