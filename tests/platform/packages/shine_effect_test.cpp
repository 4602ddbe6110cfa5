#include "packages_fixture.h"

#include <cmath>

#include "platform/core/time.h"

namespace sj::test {
namespace {

// A 400x100 reward box: a quarter-width band is 100 wide and its centre travels from x -150 to
// +150 of the box's centre.
class ShineEffectTest : public PackagesTest {
protected:
    ShineEffectTest() : box(Element("Day3", 100, 100, 400, 100)), shine(box.AddComponent<ShineEffect>()) {
        shine.duration = 1;
    }
    Image* band() const {
        Transform* t = box.transform().Find("Day3 Shine");
        return t ? t->gameObject().GetComponent<Image>() : nullptr;
    }
    GameObject& box;
    ShineEffect& shine;
};

TEST_F(ShineEffectTest, SweepsLeftToRightFadingAtTheEdgesWithoutTakingThePointer) {
    Time::SetTimeScale(0);  // menus shine while paused
    ASSERT_TRUE(shine.CallOperation("Play"));
    ASSERT_NE(band(), nullptr);
    RectTransform* rt = band()->GetComponent<RectTransform>();
    struct Expect { int frames; float x, alpha; };
    for (const Expect& e : {Expect{2, -75, 0.6f * std::sin(Mathf::PI / 4)}, Expect{2, 0, 0.6f}, Expect{2, 75, 0.6f * std::sin(Mathf::PI * 0.75f)}}) {
        Frames(e.frames);
        EXPECT_NEAR(rt->anchoredPosition.x, e.x, 1e-3f);
        EXPECT_NEAR(band()->color.a, e.alpha, 1e-5f);
        EXPECT_TRUE(band()->enabled());
    }
    const Rect r = ScreenRectOf(*rt);
    EXPECT_FLOAT_EQ(r.width, 100);
    EXPECT_FLOAT_EQ(r.height, 100);  // the box's full height
    EXPECT_EQ(UiHitTest(r.center()), &box);  // the band never hides the button beneath
    Frames(2);
    EXPECT_FALSE(shine.isPlaying());  // one sweep, no loop
    EXPECT_FALSE(band()->enabled());
    Time::SetTimeScale(1);
}

TEST_F(ShineEffectTest, LoopsWithADelayAndStopRewinds) {
    shine.loop = true;
    shine.loopDelay = 0.5f;
    shine.Play();
    Frames(9);  // swept once, now waiting
    EXPECT_TRUE(shine.isPlaying());
    EXPECT_FALSE(band()->enabled());
    Frames(7);  // half a second of waiting, then half a sweep
    EXPECT_TRUE(band()->enabled());
    EXPECT_NEAR(shine.progress(), 0.5f, 1e-5f);
    ASSERT_TRUE(shine.CallOperation("Stop"));
    EXPECT_FALSE(shine.isPlaying());
    EXPECT_EQ(shine.progress(), 0);
    EXPECT_FALSE(band()->enabled());
    Frames(4);
    EXPECT_FALSE(band()->enabled());
    shine.Play();
    Frames(1);
    EXPECT_NEAR(shine.progress(), 0.125f, 1e-5f);
    EXPECT_EQ(box.transform().childCount(), 1);  // one band, made once
}

TEST_F(ShineEffectTest, AGivenHighlightIsUsedAndTheOwnBandGoesWithTheEffect) {
    shine.Play();
    Frames(1);
    ASSERT_NE(band(), nullptr);
    Destroy(shine);
    Frames(2);
    EXPECT_EQ(box.transform().childCount(), 0);

    GameObject& glow = Element("Glow", 0, 0, 10, 10);
    glow.transform().SetParent(&box.transform(), false);
    ShineEffect& own = box.AddComponent<ShineEffect>();
    own.highlight = glow.GetComponent<Image>();
    own.Play();
    Frames(4);
    EXPECT_NEAR(glow.GetComponent<RectTransform>()->anchoredPosition.x, 0, 1e-3f);
    EXPECT_EQ(box.transform().childCount(), 1);
    Destroy(box);  // the panel closed mid-sweep: box, effect and band go together
    Frames(2);
    EXPECT_EQ(GameObject::Find("Glow"), nullptr);
}

TEST_F(ShineEffectTest, ClosingThePanelMidSweepTakesTheBandWithIt) {
    shine.Play();
    Frames(2);
    Destroy(box);
    Frames(2);
    EXPECT_EQ(GameObject::Find("Day3 Shine"), nullptr);
}

TEST_F(PackagesTest, ShineEffectRefusesWhatCannotSweep) {
    Log::SetQuiet(true);
    ShineEffect& loose = GameObject::Create("NoRect").AddComponent<ShineEffect>();
    loose.Play();
    EXPECT_FALSE(loose.isPlaying());
    ShineEffect& still = Element("Box", 0, 0, 50, 50).AddComponent<ShineEffect>();
    for (const float bad : {0.0f, -1.0f, NAN}) {
        still.duration = bad;
        still.Play();
        EXPECT_FALSE(still.isPlaying()) << bad;
    }
    still.duration = 1;
    still.Play();
    still.duration = NAN;  // spoilt while running: stops instead of dividing by it
    Frames(1);
    EXPECT_FALSE(still.isPlaying());
    Log::SetQuiet(false);
}

}  // namespace
}  // namespace sj::test
