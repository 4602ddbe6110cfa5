/*
 * Drives the on-screen stick and touch pad with pointer events and reads back the virtual axes
 * they write. Stick tests mostly call the UI's pointer methods directly and see the axes change at
 * once, while pad tests inject touches that are delivered during the next frame. The axes are
 * shared by name between controls and scripts, so several tests check that a control adds only its
 * own share and takes only that back.
 */
#include "packages_fixture.h"

namespace sj::test {
namespace {

class ControlsTest : public PackagesTest {
protected:
    ControlsTest() {
        // A 200x200 stick centred on (200, 200).
        GameObject& pad = Element("Stick", 100, 100, 200, 200);
        stick = &pad.AddComponent<VirtualJoystick>();
        // The knob is 100 wide at (50, 50), which centres it in the 200 wide stick once it is a
        // child of it.
        knob = Element("Knob", 50, 50, 100, 100).GetComponent<RectTransform>();
        // Passing false keeps the local placement, so (50, 50) now counts from the stick's corner
        // rather than the screen's.
        knob->gameObject().transform().SetParent(&pad.transform(), false);
        // The knob covers the stick's centre. If it took pointer hits, a press there would land on
        // it and not on the stick.
        knob->gameObject().GetComponent<Image>()->raycastTarget = false;
        stick->handle = knob;
        Frames(1);
    }
    static float H() { return Input::GetVirtualAxis("Horizontal"); }
    static float V() { return Input::GetVirtualAxis("Vertical"); }
    VirtualJoystick* stick = nullptr;
    RectTransform* knob = nullptr;
};

TEST_F(ControlsTest, JoystickDeflectsWithinItsRangeAndCentresOnRelease) {
    struct Case {
        Vector2 finger;
        float h, v;
    };
    // Full deflection is 100 pixels, half the stick's size, so 250 gives 50 / 100 = 0.5. The
    // diagonal is offset by (60, 80), exactly 100 long, and so passes unclamped.
    const Case cases[] = {
        {{250, 200}, 0.5f, 0},      // half way right
        {{200, 150}, 0, -0.5f},     // half way down
        {{500, 200}, 1, 0},         // beyond the range: clamped to full
        {{260, 280}, 0.6f, 0.8f},   // diagonal inside the range
        {{200, 200}, 0, 0},         // back on the centre
    };
    ASSERT_EQ(ui->PointerDown({200, 200}, 0), &stick->gameObject());
    for (const Case& c : cases) {
        ui->PointerMove(c.finger, 0);
        EXPECT_NEAR(H(), c.h, 1e-5f) << c.finger.x << "," << c.finger.y;
        EXPECT_NEAR(V(), c.v, 1e-5f) << c.finger.x << "," << c.finger.y;
    }
    // The pointer is moved out again because the last case left it on the centre, where the knob
    // is at rest.
    ui->PointerMove({500, 200}, 0);
    EXPECT_NEAR(knob->anchoredPosition.x, 50 + 100, 1e-4f);  // the knob stops at the rim
    ui->PointerUp({500, 200}, 0);
    EXPECT_EQ(H(), 0);
    EXPECT_EQ(V(), 0);
    EXPECT_FALSE(stick->held());
    EXPECT_EQ(knob->anchoredPosition, (Vector2{50, 50}));
}

TEST_F(ControlsTest, IdleJoystickLeavesScriptedAxesAlone) {
    Input::SetVirtualAxis("Horizontal", 0.7f);
    Input::SetVirtualAxis("Vertical", -0.3f);
    Frames(3);
    // The stick must write nothing while idle; a 0 written every frame would wipe out the script's
    // value.
    EXPECT_FLOAT_EQ(H(), 0.7f);
    // A press on the dead centre changes nothing either.
    ui->PointerDown({200, 200}, 0);
    ui->PointerUp({200, 200}, 0);
    EXPECT_FLOAT_EQ(H(), 0.7f);
    EXPECT_FLOAT_EQ(V(), -0.3f);
}

TEST_F(ControlsTest, JoystickFollowsOneFingerAndLetsGoWhenDisabled) {
    stick->axesToUse = VirtualJoystick::AxisOption::OnlyHorizontal;
    Input::SetVirtualAxis("Vertical", 0.25f);
    // The press deflects at once, without a move. The offset is (90, 90), but with only one axis
    // in use it gives 0.9; limiting the diagonal to length 1 would have given about 0.71.
    ui->PointerDown({290, 290}, 0);
    EXPECT_FLOAT_EQ(H(), 0.9f);
    EXPECT_FLOAT_EQ(V(), 0.25f);  // not its axis
    // If the second finger were followed, its place 80 left of centre would turn the axis to -0.8.
    ui->PointerDown({120, 200}, 1);  // a second finger on the stick is ignored
    ui->PointerMove({120, 200}, 1);
    EXPECT_FLOAT_EQ(H(), 0.9f);
    // Disabling has to clear the axis by itself, since finger 0 is still down and no release is
    // sent.
    stick->SetEnabled(false);
    EXPECT_EQ(H(), 0);
    EXPECT_FALSE(stick->held());
}

TEST_F(ControlsTest, JoystickDrivenThroughInjectedTouches) {
    // The press and the move are queued together and both handled, in order, within the one frame.
    Input::InjectPointer(PointerPhase::Down, {200, 200}, 0);
    Input::InjectPointer(PointerPhase::Move, {200, 300}, 0);
    Frames(1);
    EXPECT_FLOAT_EQ(V(), 1);
    // The ordinary axis query sees the virtual value too, so game code need not know about the
    // stick.
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1);
    Input::InjectPointer(PointerPhase::Up, {200, 300}, 0);
    Frames(1);
    EXPECT_EQ(V(), 0);
}

TEST_F(ControlsTest, JoystickRunAxisReadsOneBeyondItsThreshold) {
    // The run axis is either 0 or 1, never in between. The cases put the switch somewhere above a
    // deflection of 0.79 and no higher than 0.9, whatever the direction.
    stick->runAxisName = "run";
    Input::SetVirtualAxis("run", 0);  // a script's own share stays below the stick's
    const struct {
        Vector2 finger;
        float run;
    } cases[] = {
        {{250, 200}, 0},  // half way
        {{290, 200}, 1},  // 0.9
        {{200, 121}, 0},  // 0.79 the other way
        {{260, 280}, 1},  // full, diagonally
    };
    ui->PointerDown({200, 200}, 0);
    for (const auto& c : cases) {
        ui->PointerMove(c.finger, 0);
        EXPECT_EQ(Input::GetVirtualAxis("run"), c.run) << c.finger.x << "," << c.finger.y;
    }
    ui->PointerUp({260, 280}, 0);
    EXPECT_EQ(Input::GetVirtualAxis("run"), 0);
}

TEST_F(ControlsTest, APadAndAStickOnOneAxisNameEachKeepTheirOwnShare) {
    // The pad covers the right half of the screen, well clear of the stick, so each finger lands
    // on one control only.
    TouchPad& pad = Element("Pad", 640, 0, 640, 720).AddComponent<TouchPad>();
    pad.style = TouchPad::Style::Relative;
    pad.horizontalAxisName = "Horizontal";
    ui->PointerDown({200, 200}, 0);
    ui->PointerMove({250, 200}, 0);
    EXPECT_FLOAT_EQ(H(), 0.5f);
    ui->PointerDown({800, 300}, 1);
    // 80 pixels to the left is -0.8. Its size beats the stick's 0.5, and the axis shows the larger
    // share, not the sum.
    ui->PointerMove({720, 300}, 1);
    EXPECT_FLOAT_EQ(H(), -0.8f);  // the one pushed further
    ui->PointerUp({720, 300}, 1);
    EXPECT_FLOAT_EQ(H(), 0.5f);  // letting go of the pad leaves the stick's value
    ui->PointerDown({800, 300}, 1);
    // Now the pad's share is just 0.1, so the stick's 0.5 still shows. The 0.1 appears once the
    // stick is released.
    ui->PointerMove({810, 300}, 1);
    EXPECT_FLOAT_EQ(H(), 0.5f);
    ui->PointerUp({250, 200}, 0);
    EXPECT_FLOAT_EQ(H(), 0.1f);
    ui->PointerUp({810, 300}, 1);
    EXPECT_EQ(H(), 0);
}

// Reads the touch axes in every Update, as a camera script would.
class AxisReader : public Behaviour {
public:
    // Each frame adds one entry, so an index is the number of the frame since the reader was made.
    std::vector<float> x, y;
    void Update() override {
        x.push_back(Input::GetVirtualAxis("Mouse X"));
        y.push_back(Input::GetVirtualAxis("Mouse Y"));
    }
};

class TouchPadTest : public PackagesTest {
protected:
    TouchPadTest() {
        pad = &Element("Pad", 640, 0, 640, 720).AddComponent<TouchPad>();
        reader = &GameObject::Create("Reader").AddComponent<AxisReader>();
    }
    // Each call injects one event and runs one frame, and so makes one entry in the reader. All
    // calls use the same finger id, which joins them into one gesture.
    void Touch(PointerPhase phase, Vector2 at) {
        Input::InjectPointer(phase, at, 3);
        Frames(1);
    }
    TouchPad* pad = nullptr;
    AxisReader* reader = nullptr;
};

TEST_F(TouchPadTest, SwipeHoldsEachFramesMovementForThatFrameOnly) {
    Touch(PointerPhase::Down, {800, 300});
    // These moves are injected directly, because going through Touch would give each a frame of
    // its own.
    Input::InjectPointer(PointerPhase::Move, {810, 300}, 3);
    Input::InjectPointer(PointerPhase::Move, {830, 290}, 3);  // two moves in one frame add up
    Frames(1);
    Frames(1);  // held still
    Touch(PointerPhase::Move, {820, 290});
    Touch(PointerPhase::Up, {820, 290});
    // The entries are the press, the double move, the still frame, the move back and the release.
    ASSERT_EQ(reader->x.size(), 5u);
    EXPECT_EQ(reader->x[0], 0);
    // A press alone is no movement, wherever it lands.
    EXPECT_FLOAT_EQ(reader->x[1], 3);
    // Movement counts a tenth per pixel: 10 + 20 to the right gives 3, and 10 down gives -1. In
    // this style the value is not limited to 1.
    EXPECT_FLOAT_EQ(reader->y[1], -1);
    EXPECT_EQ(reader->x[2], 0);
    EXPECT_FLOAT_EQ(reader->x[3], -1);
    EXPECT_EQ(reader->x[4], 0);
}

TEST_F(TouchPadTest, RelativeHoldsTheOffsetUntilReleased) {
    pad->style = TouchPad::Style::Relative;
    Touch(PointerPhase::Down, {800, 300});
    // The offset from the press is (50, -200), which at 100 pixels to the unit is 0.5 and -2; the
    // second is cut to -1. The two frames without events that follow must not change it.
    Touch(PointerPhase::Move, {850, 100});
    Frames(2);
    EXPECT_FLOAT_EQ(Input::GetVirtualAxis("Mouse X"), 0.5f);
    EXPECT_FLOAT_EQ(Input::GetVirtualAxis("Mouse Y"), -1);  // clamped
    Touch(PointerPhase::Up, {850, 100});
    EXPECT_EQ(Input::GetVirtualAxis("Mouse X"), 0);
    EXPECT_EQ(Input::GetVirtualAxis("Mouse Y"), 0);
}

TEST_F(TouchPadTest, UntouchedPadLeavesScriptedAxesAlone) {
    Input::SetVirtualAxis("Mouse X", 0.4f);
    Touch(PointerPhase::Down, {100, 100});  // outside the pad
    Touch(PointerPhase::Move, {300, 100});
    Frames(2);
    EXPECT_FLOAT_EQ(Input::GetVirtualAxis("Mouse X"), 0.4f);
}

}  // namespace
}  // namespace sj::test
