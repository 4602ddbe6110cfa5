// Clip animation through the engine: playing, cross-fading, per-clip speed, game time.
#include <gtest/gtest.h>

#include "anim_fixture.h"
#include "platform/core/log.h"

namespace sj::test {
namespace {

using AnimationPlay = AnimTest;

TEST_F(AnimationPlay, PlayPosesThePartAndAClipPlayedOnceStopsAtItsLastFrame) {
    GameObject& rig = Rig();
    Animation& a = Animated(rig, {&JawClip("open", 0, 40)});
    ASSERT_TRUE(a.Play("open"));
    Frames(8);  // 0.5 s
    // The clip turns from 0 to 40 degrees in one second, so 8 of 16 frames give 20.
    EXPECT_NEAR(XDegrees(Jaw(rig)), 20, 0.01f);
    EXPECT_EQ(Jaw(rig).localPosition(), (Vector3{0, 0, 0.5f}));  // unkeyed channels untouched
    EXPECT_TRUE(a.IsPlaying("open"));
    Frames(8);
    EXPECT_NEAR(XDegrees(Jaw(rig)), 40, 0.01f);
    EXPECT_FALSE(a.IsPlaying("open"));
    EXPECT_FALSE(a.isPlaying());
    Frames(4);
    EXPECT_NEAR(XDegrees(Jaw(rig)), 40, 0.01f);  // stays where it ended
}

TEST_F(AnimationPlay, CrossFadeShiftsTheWeightsToTheTargetOverTheFade) {
    GameObject& rig = Rig();
    // Each clip holds one constant angle, so the jaw shows the blend weights directly: half of 0
    // plus half of 40 is 20, whatever the clips' own times are.
    Animation& a = Animated(rig, {&JawClip("shut", 0, 0, 1, WrapMode::Loop), &JawClip("wide", 40, 40, 1, WrapMode::Loop)});
    a.Play("shut");
    Frames(2);
    a.CrossFade("wide", 0.5f);
    Frames(4);  // half the fade
    EXPECT_NEAR(a["wide"].weight, 0.5f, 1e-5f);
    EXPECT_NEAR(a["shut"].weight, 0.5f, 1e-5f);
    EXPECT_NEAR(XDegrees(Jaw(rig)), 20, 0.05f);  // blended halfway
    EXPECT_TRUE(a.IsPlaying("shut") && a.IsPlaying("wide"));

    // Asking again every frame, as controllers do, neither restarts the clip nor the fade.
    const float before = a["wide"].time;
    // The fade has run 4 of its 8 frames here. The calls that follow add 1 and 3 more, so full
    // weight after them proves that neither call began the half second again.
    a.CrossFade("wide", 0.5f);
    Frames(1);
    EXPECT_NEAR(a["wide"].time, before + kFrame, 1e-5f);
    a.CrossFade("wide", 0.5f);
    Frames(3);
    EXPECT_FLOAT_EQ(a["wide"].weight, 1);
    EXPECT_FALSE(a.IsPlaying("shut"));
    EXPECT_NEAR(XDegrees(Jaw(rig)), 40, 0.01f);

    // With the default fade (0.3 s) the target holds everything within 5 frames (0.3125 s).
    a.CrossFade("shut");
    // Four frames are 0.25 s, still short of 0.3 s, so the weight must be below 1.
    Frames(4);
    EXPECT_LT(a["shut"].weight, 1);
    Frames(1);
    EXPECT_FLOAT_EQ(a["shut"].weight, 1);
    EXPECT_NEAR(XDegrees(Jaw(rig)), 0, 0.01f);
}

TEST_F(AnimationPlay, PlayAlwaysStartsAStoppedClipFromItsBeginning) {
    GameObject& rig = Rig();
    Animation& a = Animated(rig, {&JawClip("open", 0, 40)});
    a.Play("open");
    // Twenty frames are 1.25 s, past the end of the one second clip.
    Frames(20);
    ASSERT_FALSE(a.IsPlaying("open"));
    a.CrossFade("open", 0.25f);  // a bite after a bite
    Frames(2);
    // Two frames after the restart the time is 0.125 s. A clip that merely resumed would still be
    // at its end.
    EXPECT_NEAR(a["open"].time, 2 * kFrame, 1e-5f);
    a.Stop();
    EXPECT_FALSE(a.isPlaying());
}

TEST_F(AnimationPlay, PerClipSpeedPlaysAClipAtSpeedTwoInHalfTheTime) {
    GameObject& rig = Rig();
    Animation& a = Animated(rig, {&JawClip("open", 0, 40)});
    a["open"].speed = 2;
    a.Play("open");
    Frames(4);  // 0.25 s: halfway through the clip
    EXPECT_NEAR(XDegrees(Jaw(rig)), 20, 0.01f);
    // Seven frames at speed 2 reach 0.875 s of the clip, so it is still playing; the eighth brings
    // it to exactly 1 s.
    Frames(3);
    EXPECT_TRUE(a.IsPlaying("open"));
    Frames(1);  // 0.5 s
    EXPECT_FALSE(a.IsPlaying("open"));
    EXPECT_NEAR(XDegrees(Jaw(rig)), 40, 0.01f);
}

TEST_F(AnimationPlay, TimeScaleZeroFreezesPosesAndFades) {
    GameObject& rig = Rig();
    Animation& a = Animated(rig, {&JawClip("shut", 0, 0, 1, WrapMode::Loop), &JawClip("swing", 0, 40, 1, WrapMode::Loop)});
    a.Play("shut");
    a.CrossFade("swing", 1);
    Frames(4);
    // Both the swing and its fade are under way, so either one advancing at time scale 0 would
    // change the values saved here.
    const float angle = XDegrees(Jaw(rig));
    const float weight = a["swing"].weight;
    Time::SetTimeScale(0);
    Frames(10);
    EXPECT_EQ(XDegrees(Jaw(rig)), angle);
    EXPECT_EQ(a["swing"].weight, weight);
    Time::SetTimeScale(1);
    Frames(1);
    EXPECT_GT(XDegrees(Jaw(rig)), angle);
}

TEST_F(AnimationPlay, AMissingClipNameLogsOnceAndChangesNothing) {
    GameObject& rig = Rig();
    Animation& a = Animated(rig, {&JawClip("open", 0, 40)});
    a.Play("open");
    Frames(4);
    // Three different calls use the unknown name below, yet they must share a single log line.
    LogCapture log;
    EXPECT_FALSE(a.Play("Eating"));
    a.CrossFade("Eating");
    a["Eating"].speed = 0.7f;  // written to a stand-in nothing plays
    Frames(1);
    EXPECT_EQ(log.Count("\"Eating\""), 1);
    EXPECT_TRUE(a.IsPlaying("open"));
    EXPECT_FLOAT_EQ(a["open"].speed, 1);
    EXPECT_FALSE(a.IsPlaying("Eating"));
}

TEST_F(AnimationPlay, AMissingPartIsSkippedAndTheRestStillMoves) {
    GameObject& rig = Rig();
    AnimationClip& clip = JawClip("open", 0, 40);
    // The rig has no Head/Ear, while the same clip still keys the jaw, which must reach its usual
    // 20 degrees at half time.
    clip.Position("Head/Ear", 0, {1, 1, 1}).Position("Head/Ear", 1, {2, 2, 2});
    Animation& a = Animated(rig, {&clip});
    a.Play("open");
    Frames(8);
    EXPECT_NEAR(XDegrees(Jaw(rig)), 20, 0.01f);
}

TEST_F(AnimationPlay, DefaultClipPlaysWhenEnabledAndOperationsWorkByName) {
    GameObject& rig = Rig();
    AnimationClip& idle = JawClip("idle", 0, 10, 1, WrapMode::Loop);
    AnimationClip& open = JawClip("open", 0, 40);
    // The rig is inactive while the component is added, so the default clip can be assigned before
    // the enabling that plays it.
    rig.SetActive(false);
    Animation& a = Animated(rig, {&open});
    a.clip = &idle;
    rig.SetActive(true);
    EXPECT_TRUE(a.IsPlaying("idle"));
    // Only "open" was put in the list; the default clip is counted as well.
    EXPECT_EQ(a.GetClipCount(), 2);

    ASSERT_TRUE(a.CallOperation("CrossFade", std::string("open")));
    Frames(1);
    EXPECT_TRUE(a.IsPlaying("open"));
    ASSERT_TRUE(a.CallOperation("Play", std::string("idle")));
    // No frame runs between the call and this check: Play drops the other clip at once, without a
    // fade.
    EXPECT_FALSE(a.IsPlaying("open"));
    ASSERT_TRUE(a.CallOperation("Stop"));
    EXPECT_FALSE(a.isPlaying());
}

TEST_F(AnimationPlay, DisabledOrInactiveAnimationsHoldStill) {
    GameObject& rig = Rig();
    Animation& a = Animated(rig, {&JawClip("swing", 0, 40, 1, WrapMode::Loop)});
    a.Play("swing");
    Frames(2);
    const float angle = XDegrees(Jaw(rig));
    a.SetEnabled(false);
    Frames(3);
    EXPECT_EQ(XDegrees(Jaw(rig)), angle);
    a.SetEnabled(true);
    rig.SetActive(false);
    Frames(3);
    EXPECT_EQ(XDegrees(Jaw(rig)), angle);
    rig.SetActive(true);
    Frames(1);
    // Two frames before the pauses and one after make 3/16 s. The six frames spent disabled or
    // inactive add nothing, and neither pause rewinds the clip.
    EXPECT_NEAR(a["swing"].time, 3 * kFrame, 1e-5f);
}

}  // namespace
}  // namespace sj::test
