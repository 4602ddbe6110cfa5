/*
 * Presses and releases a HUD button through its EventTrigger and checks the three per-frame
 * queries of MyButton. The held state changes in the frame of the touch itself, while the down and
 * up edges are reported one frame later and for that frame alone. The table test therefore steps
 * frame by frame, applies the touch and asks at once.
 */
#include "game/player/my_button.h"

#include <string>
#include <vector>

#include "platform/core/time.h"
#include "tests/support/game_test.h"

namespace sj::test {
namespace {

// A HUD button whose EventTrigger passes its pointer down and up to its MyButton.
constexpr const char* kScene = R"({ "objects": [
  { "name": "Canvas", "layer": "UI",
    "components": [ { "type": "Canvas", "referenceResolution": [1280, 720], "scaleMode": "ScaleWithScreenSize" },
                    { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1] } ],
    "children": [
      { "name": "Bite", "layer": "UI",
        "components": [
          { "type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "anchoredPosition": [-150, 150],
            "sizeDelta": [170, 170] },
          { "type": "Image", "raycastTarget": true },
          { "type": "MyButton" },
          { "type": "EventTrigger",
            "onPointerDown": [ { "target": "/Canvas/Bite", "component": "MyButton", "operation": "OnPointerDown" } ],
            "onPointerUp": [ { "target": "/Canvas/Bite", "component": "MyButton", "operation": "OnPointerUp" } ] } ] } ] }
] })";

class MyButtonTest : public GameTest {
protected:
    void SetUp() override { LoadScene(kScene); }
    MyButton& Button() { return Get<MyButton>("/Canvas/Bite"); }
};

// At a frame: a finger goes down ('d') or up ('u') on the button, or nothing happens ('-');
// then what the three queries answer in that frame.
struct Moment {
    // Besides the three marks above, 'b' puts the finger down and lifts it again within the same
    // frame.
    char finger;
    bool held, down, up;
};

struct Case {
    const char* name;
    std::vector<Moment> frames;  // from frame 100 on
};

// A press at frame 100 gives held at 100 and down at 101. With 'b' at 100 the button is never seen
// as held, yet down and up are both true at 101.
const Case kCases[] = {
    {"never touched", {{'-', false, false, false}, {'-', false, false, false}}},
    {"press then hold",
     {{'d', true, false, false}, {'-', true, true, false}, {'-', true, false, false}, {'-', true, false, false}}},
    {"press and release in one frame", {{'b', false, false, false}, {'-', false, true, true}, {'-', false, false, false}}},
    {"press, hold, release",
     {{'d', true, false, false}, {'-', true, true, false}, {'-', true, false, false}, {'u', false, false, false},
      {'-', false, false, true}, {'-', false, false, false}}},
};

TEST_F(MyButtonTest, ReportsEachEdgeOnlyInTheFrameAfterIt) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Starts the frame count afresh, so that the first entry of each case falls on frame 100.
        Restart();
        LoadScene(kScene);
        Frames(100);
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            const Moment& m = c.frames[i];
            // The first entry belongs to frame 100, which has already been reached, so no frame is
            // run for it.
            if (i > 0) Frames(1);
            // Also proves that the touch of the previous entry did not advance the frame count by
            // itself.
            ASSERT_EQ(Time::frameCount(), 100 + static_cast<int>(i));
            if (m.finger == 'd' || m.finger == 'b') Hold("/Canvas/Bite");
            if (m.finger == 'u' || m.finger == 'b') Release("/Canvas/Bite");
            SCOPED_TRACE("frame " + std::to_string(100 + i));
            EXPECT_EQ(Button().GetButton(), m.held);
            EXPECT_EQ(Button().GetButtonDown(), m.down);
            EXPECT_EQ(Button().GetButtonUp(), m.up);
        }
    }
}

TEST_F(MyButtonTest, ALongHoldReportsItsPressOnce) {
    Hold("/Canvas/Bite");
    int downs = 0;
    // Each round runs a frame before asking, so the first answer comes from the frame after the
    // press, the one that reports it.
    for (int i = 0; i < 200; ++i) {
        Frames(1);
        downs += Button().GetButtonDown() ? 1 : 0;
        ASSERT_TRUE(Button().GetButton());
    }
    EXPECT_EQ(downs, 1);
}

}  // namespace
}  // namespace sj::test
