/*
 * Checks that keys, a gamepad and the mouse can stand in for the on-screen controls. Each test
 * injects raw input, runs frames so that DesktopControls can turn it into virtual axes or presses
 * of HUD buttons, then reads the result from Input or from the animal. The scene's buttons call
 * DamageGiver, so a press shows up as a changed attack flag or as added health. A key stays down
 * until the test lets it go, so a second press needs a release first.
 */
#include "game/player/desktop_controls.h"

#include <gtest/gtest.h>

#include "game/player/damage_giver.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "tests/game/player/player_scene.h"

namespace sj::test {
namespace {

class DesktopControlsTest : public GameTest {
protected:
    // The animal, the controls, and the HUD buttons they stand in for: the attack button bound as
    // the HUD binds it (down and up); the pause button and the pause panel's resume button count
    // their presses in health (1 and 10 a press).
    void Load() {
        // Without canAttack the giver ignores Start_ManualAttack, and holding the attack button
        // would change nothing.
        AnimalSetup animal;
        animal.giver = {{"canAttack", true}};
        const auto call = [](const char* operation, int arg) {
            Json c{{"target", "/Gator"}, {"component", "DamageGiver"}, {"operation", operation}};
            // An argument of 0 is left out of the binding, which suits the two attack operations:
            // they take none.
            if (arg) c["arg"] = arg;
            return c;
        };
        const auto button = [](const char* name, ComponentJson rect, Json click) {
            return ObjectJson(name).With(rect).With(ComponentJson("Image"))
                .With(ComponentJson("Button").Set("onClick", Json::array({click})));
        };
        // Pause stands off to the side, clear of Resume at its default place. What covers it once
        // the panel is active is the panel's own Image, stretched over the whole canvas.
        const ObjectJson pause = button(
            "Pause", ComponentJson("RectTransform").Set("anchoredPosition", {300, 200}).Set("sizeDelta", {80, 80}),
            call("RewardHealth", 1));
        const ObjectJson resume =
            button("Resume", ComponentJson("RectTransform").Set("sizeDelta", {200, 80}), call("RewardHealth", 10));
        LoadScene(PlayScene(
            animal, {ObjectJson("Controls").With(ComponentJson("DesktopControls").Set("attackButton", "/HUD/Attack")
                                                     .Set("pauseButton", "/HUD/Pause")
                                                     .Set("resumeButton", "/HUD/PausePanel/Resume")),
                     ObjectJson("HUD")
                         .With(ComponentJson("Canvas")).With(ComponentJson("RectTransform"))
                         .Child(ObjectJson("Attack").With(ComponentJson("EventTrigger")
                                                              .Set("onPointerDown", Json::array({call("Start_ManualAttack", 0)}))
                                                              .Set("onPointerUp", Json::array({call("Stop_ManualAttack", 0)}))))
                         .Child(pause)
                         .Child(ObjectJson("PausePanel").Active(false)
                                    .With(ComponentJson("RectTransform").Set("anchorMin", {0, 0}).Set("anchorMax", {1, 1}))
                                    .With(ComponentJson("Image"))
                                    .Child(resume))}));
        Frames(1);
    }
    // A key that InjectKey refuses fails the test here, but the assertion only leaves this helper:
    // the calling test runs on.
    static void Key(const char* name, bool down) { ASSERT_TRUE(Input::InjectKey(name, down)); }
    static float Virtual(const char* axis) { return Input::GetVirtualAxis(axis); }
    AlligatorController& Gator() { return Get<AlligatorController>("/Gator"); }
    // Counts from the starting health of 100. RewardHealth caps health at 200, so the presses of
    // one test must add up to no more than 100.
    float Presses() { return Get<DamageGiver>("/Gator").Health - 100; }
};

TEST_F(DesktopControlsTest, KeysPushTheJoystickAndLetGoOnce) {
    struct Case {
        const char* key;
        const char* axis;
        float value;
    };
    // The cases share one scene, so each must bring its axis back to 0 before the next begins.
    // Forward and back push only 0.6, which leaves room for running; sideways is the full 1.
    Load();
    for (const Case c : {Case{"w", "Vertical", 0.6f}, Case{"up", "Vertical", 0.6f}, Case{"s", "Vertical", -0.6f},
                         Case{"down", "Vertical", -0.6f}, Case{"a", "Horizontal", -1}, Case{"left", "Horizontal", -1},
                         Case{"d", "Horizontal", 1}, Case{"right", "Horizontal", 1}}) {
        SCOPED_TRACE(c.key);
        Key(c.key, true);
        Frames(2);
        EXPECT_FLOAT_EQ(Virtual(c.axis), c.value);
        Key(c.key, false);
        Frames(1);
        // At once, although the input manager's own axis of these keys is still easing back.
        EXPECT_FLOAT_EQ(Virtual(c.axis), 0);
    }
    Key("w", true);
    Key("s", true);
    Frames(1);
    EXPECT_FLOAT_EQ(Virtual("Vertical"), 0);  // both ways at once
}

TEST_F(DesktopControlsTest, WWalksAndShiftRuns) {
    Load();
    Transform& body = Object("/Gator").transform();
    Key("w", true);
    // The key needs a frame to reach the animal before the start is noted. At 4 m/s a lost frame
    // of 0.02 s is 0.08 m, more than the 0.05 allowed.
    Frames(1);
    float z = body.position().z;
    Step(1);
    EXPECT_NEAR(body.position().z - z, 4, 0.05f);  // moveSpeed
    Key("left shift", true);
    Frames(1);
    z = body.position().z;
    Step(1);
    EXPECT_NEAR(body.position().z - z, 8, 0.05f);  // runSpeed
}

TEST_F(DesktopControlsTest, UntouchedControlsLeaveTheAxesToOthers) {
    Load();
    Axis("Vertical", 1);  // the on-screen joystick, a script or the autopilot
    Axis("Mouse X", 0.4f);
    Frames(5);
    EXPECT_FLOAT_EQ(Virtual("Vertical"), 1);
    EXPECT_FLOAT_EQ(Virtual("Mouse X"), 0.4f);
    // The keys are one more control on the axis: it reads whichever is pushed further.
    Key("w", true);
    Frames(1);
    EXPECT_FLOAT_EQ(Virtual("Vertical"), 1);
    // No frame runs before the next read, so the keys' 0.6 is combined with the other control's
    // value when the axis is read, not once a frame.
    Axis("Vertical", 0);
    EXPECT_FLOAT_EQ(Virtual("Vertical"), 0.6f);
    Key("w", false);
    Frames(1);
    EXPECT_FLOAT_EQ(Virtual("Vertical"), 0);
    // With the key released the controls must stop writing to the axis: a zero written in each
    // idle frame would wipe out this 0.3.
    Axis("Vertical", 0.3f);
    Frames(5);
    EXPECT_FLOAT_EQ(Virtual("Vertical"), 0.3f);
}

TEST_F(DesktopControlsTest, GamepadStickGivesItsOwnValue) {
    struct Case {
        int stickAxis;
        float value;
        const char* axis;
        float expected;
    };
    Load();
    // The stick's push passes through unchanged, unlike the fixed 0.6 of the keys, except near its
    // centre: 0.1 falls in the dead zone and reads 0.
    for (const Case c : {Case{1, 0.5f, "Vertical", 0.5f}, Case{1, 1, "Vertical", 1}, Case{0, -0.7f, "Horizontal", -0.7f},
                         Case{0, 0.1f, "Horizontal", 0}}) {
        SCOPED_TRACE(c.value);
        Input::InjectGamepadAxis(c.stickAxis, c.value);
        Frames(1);
        EXPECT_FLOAT_EQ(Virtual(c.axis), c.expected);
        Input::InjectGamepadAxis(c.stickAxis, 0);
        Frames(1);
        EXPECT_FLOAT_EQ(Virtual(c.axis), 0);
    }
}

TEST_F(DesktopControlsTest, MouseSteersOnlyWithTheRightButtonHeld) {
    Load();
    auto moveBy = [](float dx) {
        const Vector3 at = Input::mousePosition();
        Input::InjectPointer(PointerPhase::Move, {at.x + dx, at.y});
    };
    // Puts the pointer at a known place first, so that the jump to it is not taken for steering.
    Input::InjectPointer(PointerPhase::Move, {640, 360});
    Frames(1);
    moveBy(10);
    Frames(1);
    EXPECT_FLOAT_EQ(Virtual("Mouse X"), 0);
    Input::InjectMouseButton(1, true);
    Frames(1);
    moveBy(10);
    Frames(1);
    EXPECT_FLOAT_EQ(Virtual("Mouse X"), 0.5f);  // 10 pixels x 0.05
    // 100 pixels x 0.05 would be -5; the axis is held to -1.
    moveBy(-100);
    Frames(1);
    EXPECT_FLOAT_EQ(Virtual("Mouse X"), -1);
    Frames(1);
    EXPECT_FLOAT_EQ(Virtual("Mouse X"), 0);  // the mouse stands still
    // The 4 pixels would give 0.2, but the button is up by the time the frame reads them, so the
    // movement is dropped.
    moveBy(4);
    Input::InjectMouseButton(1, false);
    Frames(1);
    EXPECT_FLOAT_EQ(Virtual("Mouse X"), 0);
}

TEST_F(DesktopControlsTest, SpaceOrPadAHoldsTheAttackButton) {
    for (const char* key : {"space", "joystick button 0"}) {
        SCOPED_TRACE(key);
        Restart();
        Load();
        Key(key, true);
        Frames(1);
        EXPECT_TRUE(Gator().AttackbeforeEat);
        // The key acts as a finger kept on the button: the attack lasts until the release, not
        // just for the frame of the press.
        Step(1);
        EXPECT_TRUE(Gator().AttackbeforeEat);
        Key(key, false);
        Frames(1);
        EXPECT_FALSE(Gator().AttackbeforeEat);
    }
    Object("/HUD/Attack").SetActive(false);  // no attack button on the screen: nothing to hold
    Key("space", true);
    Frames(1);
    EXPECT_FALSE(Gator().AttackbeforeEat);
}

TEST_F(DesktopControlsTest, EscapePOrPadStartPressPauseOrResumeWhenAFingerCould) {
    Load();
    Key("escape", true);
    Frames(3);
    EXPECT_FLOAT_EQ(Presses(), 1);  // once per press, however long held
    Key("escape", false);
    Key("joystick button 7", true);
    Frames(1);
    EXPECT_FLOAT_EQ(Presses(), 2);
    Key("joystick button 7", false);
    // First an active button that is not interactable, then below an interactable one that is not
    // active. Neither can be tapped, so the count has to stay at 2 through both.
    Get<Button>("/HUD/Pause").interactable = false;
    Key("escape", true);
    Frames(1);
    Key("escape", false);
    Get<Button>("/HUD/Pause").interactable = true;
    Object("/HUD/Pause").SetActive(false);
    // Lets a frame see the key up, so that the next escape counts as a new press and only the
    // hidden button can stop it.
    Frames(1);
    Key("escape", true);
    Frames(1);
    EXPECT_FLOAT_EQ(Presses(), 2);
    Key("escape", false);
    // On the pause panel the keys resume instead; the pause button under it is not pressed.
    Object("/HUD/Pause").SetActive(true);
    Object("/HUD/PausePanel").SetActive(true);
    for (const char* key : {"escape", "p", "joystick button 7"}) {
        Key(key, true);
        Frames(1);
        Key(key, false);
        Frames(1);
    }
    // The 2 from before plus 3 keys x 10 for Resume. Had Pause been pressed along with it, the
    // count would be 35.
    EXPECT_FLOAT_EQ(Presses(), 32);
}

TEST_F(DesktopControlsTest, TurnedOffItLetsGoOfEverything) {
    Load();
    Key("w", true);
    Key("d", true);
    Key("space", true);
    Frames(1);
    ASSERT_TRUE(Gator().AttackbeforeEat);
    // No frame runs between this and the checks, so the release has to happen in the disabling
    // itself, while all three keys are still down.
    Get<DesktopControls>("/Controls").SetEnabled(false);
    EXPECT_FALSE(Gator().AttackbeforeEat);
    EXPECT_FLOAT_EQ(Virtual("Vertical"), 0);
    EXPECT_FLOAT_EQ(Virtual("Horizontal"), 0);
}

}  // namespace
}  // namespace sj::test
