/*
 * Checks the engine's clocks against frames of chosen length, and the random numbers for range and
 * repeatability. Time scale slows game time and fixed steps but leaves the unscaled clock alone.
 */
#include "platform/core/random.h"
#include "tests/platform/core/core_fixture.h"

namespace sj::test {
namespace {

using Times = CoreTest;

TEST_F(Times, FixedStepsFollowScaledTime) {
    Recorder& r = Make("r");
    engine().RunFrames(6, 1.0 / 60);  // 0.1 s: five fixed steps
    EXPECT_EQ(r.fixedUpdates, 5);
    EXPECT_EQ(r.updates, 6);
    EXPECT_NEAR(Time::deltaTime(), 1.0 / 60, 1e-7);
    EXPECT_EQ(Time::frameCount(), 6);
    Time::SetTimeScale(0.5f);
    engine().RunFrames(6, 1.0 / 60);
    // Game time is now 0.15 s in all, or 7.5 steps of 0.02 s; the half step stays over.
    EXPECT_EQ(r.fixedUpdates, 7);  // half as many
    EXPECT_NEAR(Time::deltaTime(), 1.0 / 120, 1e-7);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 1.0 / 60, 1e-7);
    Time::SetTimeScale(0);
    const float t = Time::time();
    engine().RunFrames(30, 1.0 / 60);
    EXPECT_EQ(r.fixedUpdates, 7);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_EQ(Time::time(), t);
    // All 6 + 6 + 30 frames count here, whatever the time scale was.
    EXPECT_NEAR(Time::unscaledTime(), 42.0 / 60, 1e-5);
    EXPECT_LT(Time::smoothDeltaTime(), 1e-3f);
}

TEST_F(Times, InsideFixedUpdateTimeIsTheFixedStep) {
    struct Probe : Behaviour {
        float seen = 0;
        void FixedUpdate() override { seen = Time::deltaTime(); }
    };
    Probe& p = GameObject::Create().AddComponent<Probe>();
    engine().RunFrames(3, 1.0 / 30);
    // The frames last 1/30 s, yet the fixed step sees its own length.
    EXPECT_FLOAT_EQ(p.seen, 0.02f);
}

TEST_F(Times, AHitchIsNotReplayedAsOneHugeStep) {
    Recorder& r = Make("r");
    engine().Frame(5.0);
    // The 5 s frame is cut to a third of a second, which holds 16 whole steps of 0.02 s.
    EXPECT_NEAR(Time::deltaTime(), 1.0 / 3, 1e-6);
    EXPECT_EQ(r.fixedUpdates, 16);
}

TEST(Randoms, RangesAndSeeds) {
    Random::InitState(42);
    std::vector<int> first;
    bool sawTop = false, sawBottom = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);  // the top of an int range is never drawn
        const float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
        ASSERT_LE(Random::insideUnitSphere().magnitude(), 1.0f + 1e-6f);
        sawTop |= v == 2;
        sawBottom |= v == 0;
    }
    EXPECT_TRUE(sawTop && sawBottom);
    // An empty range gives back its bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
    Random::InitState(42);
    for (int i = 0; i < 10; ++i) first.push_back(Random::Range(0, 1000));
    // The same seed again must replay the ten numbers just stored, in the same order.
    Random::InitState(42);
    for (int v : first) EXPECT_EQ(Random::Range(0, 1000), v);
}

}  // namespace
}  // namespace sj::test
