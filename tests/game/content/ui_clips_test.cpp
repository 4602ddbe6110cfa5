/*
 * Plays three UI animations and checks the x scale they leave on their objects at chosen moments.
 * The panels start inactive in a scene loaded afresh for each test, and activating one sets its
 * animation going. Two run through an Animator's controller, which a bool can steer, and the third
 * through an Animation clip that plays by itself. Steps add up within a test, so changing one
 * duration moves every later check.
 */
#include "game/content/ui_clips.h"

#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "tests/support/game_test.h"

namespace sj::test {
namespace {

// A panel with the promotion's state machine and a copy-to-be of the coin burst, as the menu
// scene and its template give them.
constexpr const char* kPanels = R"({"objects": [
  {"name": "Canvas", "layer": "UI", "components": [{"type": "Canvas"}], "children": [
    {"name": "Promotion", "layer": "UI", "active": false,
     "components": [{"type": "RectTransform"}, {"type": "Animator", "controller": {"asset": "ui/promotion"}}]},
    {"name": "Mark", "layer": "UI", "active": false,
     "components": [{"type": "RectTransform"}, {"type": "Animator", "controller": {"asset": "ui/claim"}}]},
    {"name": "Burst", "layer": "UI", "active": false,
     "components": [{"type": "RectTransform"}, {"type": "Animation", "clip": {"asset": "ui/coin_burst"}, "playAutomatically": true}],
     "children": [{"name": "Coin1", "layer": "UI", "components": [{"type": "RectTransform"}]},
                  {"name": "Coin8", "layer": "UI", "components": [{"type": "RectTransform"}]}]}]}]})";

class UiClips : public GameTest {
protected:
    void SetUp() override { LoadScene(kPanels); }
    float Scale(const std::string& path) const { return Object(path).transform().localScale().x; }
    void Show(const std::string& path) { Object(path).SetActive(true); }
};

TEST_F(UiClips, ThePromotionGrowsInAndShrinksAwayOnClose) {
    Show("/Canvas/Promotion");
    Frames(1);
    // One frame in, the panel must still be small, which shows that it grows rather than appearing
    // at full size.
    EXPECT_LT(Scale("/Canvas/Promotion"), 0.6f);
    Step(0.4);
    EXPECT_FLOAT_EQ(Scale("/Canvas/Promotion"), 1.0f);
    // The bool keeps its value until set again, so it must be cleared below before the panel can
    // grow back.
    Get<Animator>("/Canvas/Promotion").SetBool("close", true);
    Step(0.4);
    EXPECT_EQ(Get<Animator>("/Canvas/Promotion").currentState(), "hide");
    EXPECT_FLOAT_EQ(Scale("/Canvas/Promotion"), 0.0f);
    // Shown again ("close" false), it grows back.
    Get<Animator>("/Canvas/Promotion").SetBool("close", false);
    Step(0.4);
    EXPECT_FLOAT_EQ(Scale("/Canvas/Promotion"), 1.0f);
}

TEST_F(UiClips, AClaimedMarkIsStampedOnceAndStays) {
    Show("/Canvas/Mark");
    Step(0.25);
    // At 0.25 s the mark is larger than its final size. By 1.25 s it must have settled at exactly
    // 1.
    EXPECT_GT(Scale("/Canvas/Mark"), 1.2f);
    Step(1);
    EXPECT_FLOAT_EQ(Scale("/Canvas/Mark"), 1.0f);
}

TEST_F(UiClips, TheCoinBurstPopsItsCoinsInTurnThenClears) {
    Show("/Canvas/Burst");
    Step(0.2);
    EXPECT_GT(Scale("/Canvas/Burst/Coin1"), 0.9f);
    EXPECT_FLOAT_EQ(Scale("/Canvas/Burst/Coin8"), 0.0f);  // its turn comes later
    Step(0.56);
    // 0.2 + 0.56 puts this check at 0.76 s after showing. The next step reaches 1.26 s, when the
    // first coin must be back at zero.
    EXPECT_FLOAT_EQ(Scale("/Canvas/Burst/Coin8"), 1.0f);
    Step(0.5);
    EXPECT_FLOAT_EQ(Scale("/Canvas/Burst/Coin1"), 0.0f);
}

}  // namespace
}  // namespace sj::test
