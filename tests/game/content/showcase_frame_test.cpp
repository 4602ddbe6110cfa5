// The showcase as plain frames drawn offscreen: its skin and sky change the picture, and a seed
// always builds the same scene.
#include <gtest/gtest.h>

#include "game/content/showcase.h"
#include "platform/render/sky.h"
#include "tests/platform/render/render_fixture.h"

namespace sj {
namespace {

// Loads the showcase into the fixture's offscreen renderer and compares frames pixel by pixel.
// Frames that are compared share one time value, so a difference comes from the skin, the sky or
// the seed and not from movement.
TEST_F(RenderTest, MaterialSwapAndSkySwitchChangeThePicture) {
    std::string error;
    auto showcase = Showcase::Load(*renderer_, 3, error);
    ASSERT_NE(showcase, nullptr) << error;
    const Bitmap base = Draw(showcase->Frame(1.0f, kW, kH));

    MaterialParams red = showcase->AlligatorSkin();
    red.color = Color::red();
    // The texture is dropped too, so that the skin is plain red without the scales.
    red.mainTexture = {};
    showcase->SetAlligatorSkin(red);
    const Bitmap swapped = Draw(showcase->Frame(1.0f, kW, kH));
    EXPECT_GT(CountDiffering(base, swapped), 150);

    RenderFrame sunset = showcase->Frame(1.0f, kW, kH);
    sunset.sky = *FindSky("Sunset");
    const Bitmap evening = Draw(sunset);
    int skyChanged = 0;
    // Compared with the red-skinned picture, not the first one, so only the sky differs. One row,
    // a fifth of the way down, is sampled.
    for (int x = 0; x < kW; ++x) skyChanged += Diff(evening.Get(x, kH / 5), swapped.Get(x, kH / 5)) > 0.05f;
    EXPECT_GT(skyChanged, kW / 3);
}

TEST_F(RenderTest, SameSeedGivesTheSameImage) {
    std::string error;
    auto first = Showcase::Load(*renderer_, 5, error);
    auto second = Showcase::Load(*renderer_, 5, error);
    auto other = Showcase::Load(*renderer_, 6, error);
    ASSERT_TRUE(first && second && other) << error;
    // Set before the first draw, so all three pictures share one quality.
    renderer_->SetQuality(GetQualityPreset(QualityIndex("Ultra")));
    const Bitmap a = Draw(first->Frame(2.5f, kW, kH));
    const Bitmap b = Draw(second->Frame(2.5f, kW, kH));
    const Bitmap c = Draw(other->Frame(2.5f, kW, kH));
    EXPECT_EQ(CountDiffering(a, b), 0);
    // The raw data must match as well, which leaves no room for a tolerance.
    EXPECT_EQ(a.rgba, b.rgba);
    EXPECT_GT(CountDiffering(a, c), 100);
}

}  // namespace
}  // namespace sj
