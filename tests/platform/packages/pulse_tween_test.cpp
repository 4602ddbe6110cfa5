#include <cmath>

#include "packages_fixture.h"
#include "platform/core/time.h"

namespace sj::test {
namespace {

// Eighth-second frames, a one-second period: at rest on every whole second, at the peak on
// every half second, half-way up at a quarter.
class PulseTweenTest : public PackagesTest {
protected:
    PulseTweenTest() : box(Element("LevelButton", 0, 0, 120, 120)), pulse(Pulse(box)) {
        pulse.SetEnabled(false);
        pulse.scale = {1.5f, 1.25f, 1};
    }
    static PulseTween& Pulse(GameObject& on) {
        on.transform().SetLocalScale({2, 2, 1});  // a rest scale of its own, before it starts
        return on.AddComponent<PulseTween>();
    }
    Vector3 scale() const { return box.transform().localScale(); }
    GameObject& box;
    PulseTween& pulse;
};

void ExpectNear(const Vector3& a, const Vector3& b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

TEST_F(PulseTweenTest, LoopsAboutTheRestScaleWhileEnabled) {
    Frames(4);
    EXPECT_EQ(scale(), Vector3(2, 2, 1));  // disabled: untouched
    pulse.SetEnabled(true);
    struct Case {
        int frames;  // after enabling
        float s;     // share of the swell
    };
    int done = 0;
    for (const Case c : {Case{2, 0.5f}, Case{4, 1}, Case{6, 0.5f}, Case{8, 0}, Case{12, 1}, Case{40, 0}, Case{44, 1}}) {
        Frames(c.frames - done);
        done = c.frames;
        ExpectNear(scale(), {2 * (1 + 0.5f * c.s), 2 * (1 + 0.25f * c.s), 1}, "frame " + std::to_string(c.frames));
    }
}

TEST_F(PulseTweenTest, DisablingPutsTheScaleBackAndEnablingStartsAgainFromThere) {
    pulse.SetEnabled(true);
    Frames(3);
    EXPECT_GT(scale().x, 2);
    pulse.SetEnabled(false);
    EXPECT_EQ(scale(), Vector3(2, 2, 1));  // exactly
    Frames(3);
    EXPECT_EQ(scale(), Vector3(2, 2, 1));
    box.transform().SetLocalScale({1, 1, 1});  // a new rest scale while it is off
    pulse.SetEnabled(true);
    Frames(4);
    ExpectNear(scale(), {1.5f, 1.25f, 1}, "peak about the new rest");
    box.SetActive(false);  // deactivating the object ends it too
    EXPECT_EQ(scale(), Vector3(1, 1, 1));
}

TEST_F(PulseTweenTest, AnotherTargetAndTimeScale) {
    GameObject& label = Element("Label", 0, 0, 50, 20);
    pulse.target = label.transform();
    Time::SetTimeScale(0);
    pulse.SetEnabled(true);
    Frames(4);
    EXPECT_EQ(label.transform().localScale(), Vector3::one());  // game time stands still
    pulse.useUnscaledTime = true;
    Frames(4);
    ExpectNear(label.transform().localScale(), {1.5f, 1.25f, 1}, "unscaled");
    EXPECT_EQ(scale(), Vector3(2, 2, 1));  // its own object is not moved
    Time::SetTimeScale(1);
}

TEST_F(PulseTweenTest, ABadPeriodOrPeakHoldsTheRestScale) {
    for (const float period : {0.0f, -1.0f, NAN, INFINITY}) {
        EXPECT_EQ(PulseTween::Factor({2, 2, 2}, 0.3f, period), Vector3::one()) << period;
    }
    EXPECT_EQ(PulseTween::Factor({NAN, 2, 1}, 0.5f, 1), Vector3(1, 2, 1));
}

}  // namespace
}  // namespace sj::test
