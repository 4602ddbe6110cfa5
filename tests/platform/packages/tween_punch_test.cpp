#include "packages_fixture.h"

#include <cmath>

#include "platform/core/time.h"

namespace sj::test {
namespace {

// One-second punches in eighth-second frames: with ten vibrations the swing is at its peak
// after frame 1, back through the start after frame 2 and at the far side after frame 3.
class TweenPunchTest : public PackagesTest {
protected:
    TweenPunchTest() : box(Element("Dialog", 0, 0, 400, 300)), punch(TweenPunch::On(box)) {}
    Vector3 scale() const { return box.transform().localScale(); }
    GameObject& box;
    TweenPunch& punch;
};

void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

TEST_F(TweenPunchTest, SwingsBothWaysByElasticityAndEndsExactlyAtTheStart) {
    EXPECT_EQ(&TweenPunch::On(box), &punch);  // one punch per object
    for (const float elasticity : {1.0f, 0.5f, 0.0f}) {
        punch.elasticity = elasticity;
        punch.PunchScale({1.5f, 1.5f, 0}, 1);
        Frames(1);
        ExpectNear(scale(), {1 + 1.5f * 0.875f, 1 + 1.5f * 0.875f, 1}, "peak");
        Frames(2);
        ExpectNear(scale(), {1 - 1.5f * 0.625f * elasticity, 1 - 1.5f * 0.625f * elasticity, 1}, "back-swing");
        EXPECT_TRUE(punch.isPunching());
        Frames(5);
        EXPECT_EQ(scale(), Vector3::one()) << elasticity;  // exactly, not nearly
        EXPECT_FALSE(punch.isPunching());
    }
}

TEST_F(TweenPunchTest, ANewPunchMidwayRestartsFromTheOriginalValue) {
    box.transform().SetLocalScale({2, 2, 2});
    for (int i = 0; i < 5; ++i) {  // hammered every frame, as a player tapping "buy" would
        punch.PunchScale({1.5f, 1.5f, 0}, 1);
        EXPECT_EQ(scale(), Vector3(2, 2, 2));
        Frames(1);
    }
    Frames(8);
    EXPECT_EQ(scale(), Vector3(2, 2, 2));
    box.transform().SetLocalScale({3, 3, 3});  // once finished, the next punch starts from here
    punch.PunchScale({1, 1, 1}, 0.5f);
    Frames(4);
    EXPECT_EQ(scale(), Vector3(3, 3, 3));
}

TEST_F(TweenPunchTest, ScaledOrUnscaledTime) {
    Time::SetTimeScale(0);
    punch.PunchScale({1, 1, 0}, 1);
    Frames(1);
    EXPECT_EQ(scale(), Vector3::one());  // paused with the game
    punch.useUnscaledTime = true;
    Frames(1);
    EXPECT_NE(scale(), Vector3::one());
    Time::SetTimeScale(1);
}

TEST_F(TweenPunchTest, PositionOfAnotherTargetByNameAlongsideScale) {
    GameObject& other = GameObject::Create("Other");
    other.transform().SetLocalPosition({5, 0, 0});
    punch.target = other.transform();
    punch.amount = {0, 2, 0};
    punch.duration = 0.5f;
    punch.vibrations = 1;  // one slow swing: at its peak after a frame
    ASSERT_TRUE(punch.CallOperation("PunchPosition"));
    punch.PunchScale({1, 1, 1}, 1);
    Frames(1);
    EXPECT_GT(other.transform().localPosition().y, 1);
    EXPECT_NE(other.transform().localScale(), Vector3::one());
    Frames(3);
    EXPECT_EQ(other.transform().localPosition(), Vector3(5, 0, 0));
    EXPECT_TRUE(punch.isPunching());  // the scale punch runs on
    Frames(4);
    EXPECT_EQ(other.transform().localScale(), Vector3::one());
    EXPECT_EQ(scale(), Vector3::one());  // its own object was never touched

    punch.PunchScale({1, 1, 1}, 1);
    Frames(1);
    punch.target = nullptr;  // aimed back at its own object mid-punch: the other one is put back
    punch.PunchScale({1, 1, 1}, 1);
    EXPECT_EQ(other.transform().localScale(), Vector3::one());
    Frames(1);
    EXPECT_NE(scale(), Vector3::one());
    punch.Complete();

    punch.target = other.transform();
    punch.PunchPosition({0, 1, 0}, 1);
    Destroy(other);  // gone mid-punch: the punch just ends
    Frames(2);
    EXPECT_FALSE(punch.isPunching());
    EXPECT_EQ(scale(), Vector3::one());
}

TEST_F(TweenPunchTest, ClosingMidPunchOrBadInputLeavesTheStart) {
    punch.PunchScale({1.5f, 1.5f, 0}, 1);
    Frames(1);
    box.SetActive(false);  // the dialog closed mid-punch
    EXPECT_EQ(scale(), Vector3::one());
    box.SetActive(true);
    Frames(2);
    EXPECT_EQ(scale(), Vector3::one());

    punch.PunchScale({1, 1, 0}, 1);
    Frames(1);
    punch.Complete();
    EXPECT_EQ(scale(), Vector3::one());

    Log::SetQuiet(true);
    punch.PunchScale({NAN, 1, 0}, 1);
    punch.PunchScale({INFINITY, 1, 0}, 1);
    Log::SetQuiet(false);
    for (const float bad : {0.0f, -1.0f, NAN, INFINITY}) punch.PunchScale({1, 1, 0}, bad);
    punch.vibrations = -3;  // held to one swing
    punch.elasticity = NAN;
    Frames(1);
    EXPECT_EQ(scale(), Vector3::one());
    EXPECT_FALSE(punch.isPunching());
    const Vector3 mid = TweenPunch::Offset({1, 0, 0}, 0.25f, -3, NAN);
    EXPECT_NEAR(mid.x, 0.75f, 1e-5f);
}

}  // namespace
}  // namespace sj::test
