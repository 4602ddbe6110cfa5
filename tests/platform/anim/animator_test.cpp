// The animation state machine: parameters, transitions, triggers, fades, speed.
#include <gtest/gtest.h>

#include "anim_fixture.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"

namespace sj::test {
namespace {

class AnimatorTest : public AnimTest {
protected:
    // idle (jaw shut) -> open on the bool "open"; -> bite on the trigger "bite", back to idle when
    // the bite has played; any state -> dead on the trigger "dead".
    void SetUp() override {
        using T = AnimatorParameterType;
        using M = AnimatorConditionMode;
        AnimatorControllerData& d = controller.data;
        d.parameters = {{"open", T::Bool, 0, 0, false}, {"bite", T::Trigger, 0, 0, false},
                        {"dead", T::Trigger, 0, 0, false}, {"speed", T::Float, 1, 0, false}};
        d.states = {{"idle", &JawClip("shut", 0, 0, 1, WrapMode::Loop), 1, "", true},
                    {"open", &JawClip("wide", 40, 40, 1, WrapMode::Loop), 1, "", true},
                    {"bite", &JawClip("bite", 0, 30, 1), 1, "speed", false},
                    {"dead", &JawClip("slack", 10, 10, 1), 1, "", false}};
        d.defaultState = "idle";
        d.transitions = {{kAnyState, "dead", {{M::If, "dead", 0}}, 0, false, 1},
                         {"idle", "open", {{M::If, "open", 0}}, 0.25f, false, 1},
                         {"open", "idle", {{M::IfNot, "open", 0}}, 0.25f, false, 1},
                         {"idle", "bite", {{M::If, "bite", 0}}, 0, false, 1},
                         {"bite", "idle", {}, 0, true, 1}};
    }
    Animator& Machine(GameObject& rig) {
        Animator& a = rig.AddComponent<Animator>();
        a.controller = &controller;
        return a;
    }
    AnimatorController controller{"test"};
};

TEST_F(AnimatorTest, ABoolFiresItsTransitionAndFadesIntoTheState) {
    GameObject& rig = Rig();
    Animator& a = Machine(rig);
    Frames(2);
    EXPECT_EQ(a.currentState(), "idle");
    a.SetBool("open", true);
    EXPECT_TRUE(a.GetBool("open"));
    Frames(2);  // 0.125 s of a 0.25 s fade
    EXPECT_EQ(a.currentState(), "open");
    EXPECT_TRUE(a.IsInTransition());
    EXPECT_NEAR(XDegrees(Jaw(rig)), 20, 0.05f);
    Frames(2);
    EXPECT_FALSE(a.IsInTransition());
    EXPECT_NEAR(XDegrees(Jaw(rig)), 40, 0.01f);
    a.SetBool("open", false);
    Frames(4);
    EXPECT_EQ(a.currentState(), "idle");
    EXPECT_NEAR(XDegrees(Jaw(rig)), 0, 0.01f);
}

TEST_F(AnimatorTest, ATriggerIsConsumedByTheTransitionItFires) {
    GameObject& rig = Rig();
    Animator& a = Machine(rig);
    a.SetTrigger("bite");
    Frames(1);
    EXPECT_EQ(a.currentState(), "bite");
    Frames(16);  // the bite plays once, then its exit-time transition goes back to idle
    EXPECT_EQ(a.currentState(), "idle");
    Frames(8);
    EXPECT_EQ(a.currentState(), "idle");  // not bitten again: the trigger was used up

    // A trigger that no transition can take yet waits for one; ResetTrigger withdraws it.
    a.SetBool("open", true);
    Frames(5);
    a.SetTrigger("bite");
    Frames(3);
    EXPECT_EQ(a.currentState(), "open");
    a.SetBool("open", false);
    Frames(5);
    EXPECT_EQ(a.currentState(), "bite");
    Frames(17);
    a.SetTrigger("bite");
    a.ResetTrigger("bite");
    Frames(3);
    EXPECT_EQ(a.currentState(), "idle");

    // SetBool on a trigger fires it (true) or withdraws it (false), without a word in the log.
    LogCapture log;
    a.SetBool("bite", true);
    Frames(1);
    EXPECT_EQ(a.currentState(), "bite");
    Frames(17);
    a.SetBool("bite", true);
    a.SetBool("bite", false);
    Frames(3);
    EXPECT_EQ(a.currentState(), "idle");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AnimatorTest, AnAnyStateTransitionLeavesEveryStateButNeverRestartsItsOwn) {
    GameObject& rig = Rig();
    Animator& a = Machine(rig);
    a.SetBool("open", true);
    Frames(6);
    ASSERT_EQ(a.currentState(), "open");
    a.SetTrigger("dead");
    Frames(1);
    EXPECT_EQ(a.currentState(), "dead");
    EXPECT_NEAR(XDegrees(Jaw(rig)), 10, 0.01f);
    Frames(4);
    const float played = a.normalizedTime();
    a.SetTrigger("dead");
    Frames(1);
    EXPECT_EQ(a.currentState(), "dead");
    EXPECT_GT(a.normalizedTime(), played);
}

TEST_F(AnimatorTest, SpeedParameterAndAnimatorSpeedScaleAState) {
    GameObject& rig = Rig();
    Animator& a = Machine(rig);
    a.SetFloat("speed", 2);
    a.SetTrigger("bite");
    Frames(4);  // 0.25 s at double speed
    EXPECT_NEAR(a.normalizedTime(), 0.5f, 1e-5f);
    EXPECT_NEAR(XDegrees(Jaw(rig)), 15, 0.01f);
    a.speed = 0;
    Frames(4);
    EXPECT_NEAR(a.normalizedTime(), 0.5f, 1e-5f);
    a.speed = 1;
    a.SetEnabled(false);  // the wild animal's "Animator paused"
    Frames(4);
    EXPECT_NEAR(a.normalizedTime(), 0.5f, 1e-5f);
    a.SetEnabled(true);
    Frames(1);
    EXPECT_NEAR(a.normalizedTime(), 0.625f, 1e-5f);
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersLogOnceAndDoNothing) {
    GameObject& rig = Rig();
    Animator& a = Machine(rig);
    LogCapture log;
    a.SetBool("run", true);
    a.SetBool("run", true);
    a.SetFloat("run", 1);
    EXPECT_FALSE(a.GetBool("run"));
    a.SetFloat("open", 1);  // a bool, not a float
    a.SetFloat("open", 1);
    a.SetTrigger("open");
    EXPECT_FALSE(a.GetBool("open"));
    Frames(2);
    EXPECT_EQ(a.currentState(), "idle");
    int run = 0, open = 0;
    for (const std::string& l : log.Lines()) {
        run += l.find("\"run\"") != std::string::npos;
        open += l.find("\"open\"") != std::string::npos;
    }
    EXPECT_EQ(run, 1);
    EXPECT_EQ(open, 1);
}

TEST_F(AnimatorTest, ABrokenControllerIsReportedAndItsSoundPartsStillRun) {
    controller.data.transitions.push_back({"idle", "flying", {}, 0, false, 1});
    controller.data.transitions.push_back(
        {"idle", "open", {{AnimatorConditionMode::Greater, "open", 0}}, 0, false, 1});
    const std::vector<std::string> problems = CheckController(controller.data);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("flying"), std::string::npos);
    EXPECT_NE(problems[1].find("\"open\""), std::string::npos);

    GameObject& rig = Rig();
    LogCapture log;
    Animator& a = Machine(rig);
    Frames(2);
    EXPECT_TRUE(log.Contains("flying"));
    EXPECT_EQ(a.currentState(), "idle");
    a.SetBool("open", true);
    Frames(1);
    EXPECT_EQ(a.currentState(), "open");
}

TEST_F(AnimatorTest, AControllerGivenLaterStartsTheMachine) {
    GameObject& rig = Rig();
    Animator& a = rig.AddComponent<Animator>();
    Frames(1);
    EXPECT_EQ(a.currentState(), "");
    a.controller = &controller;  // the daily reward's claim mark gets its controller this way
    Frames(1);
    EXPECT_EQ(a.currentState(), "idle");
}

}  // namespace
}  // namespace sj::test
