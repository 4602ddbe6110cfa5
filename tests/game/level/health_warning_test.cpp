/*
 * Loads a scene holding an animal and a bar whose HealthWarning component points at the bar and
 * its hint text, then writes the animal's DamageGiver fields directly. After some frames the tests
 * read the result from three places: the warning's state, the bar's colour and the hint's text.
 */
#include "game/level/health_warning.h"

#include <gtest/gtest.h>

#include "game/player/damage_giver.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/game/player/player_scene.h"

namespace sj::test {
namespace {

class HealthWarningTest : public GameTest {
protected:
    void SetUp() override {
        LoadScene(PlayScene({}, {ObjectJson("Bar")
                                     .With(ComponentJson("Image").Set("color", {0, 0, 0, 1}))
                                     .With(ComponentJson("HealthWarning")
                                               .Set("bar", "/Bar")
                                               .Set("hint", "/Bar/Hint")
                                               .Set("lowHealth", 30)
                                               .Set("flashRate", 2))
                                     .Child(ObjectJson("Hint").With(ComponentJson("Text")))}));
        Frames(1);
    }
    DamageGiver& Health() { return Get<DamageGiver>("/Gator"); }
    HealthWarning& Warning() { return Get<HealthWarning>("/Bar"); }
    bool HintShown() { return Active("/Bar/Hint"); }
    // The bar's image starts black in SetUp, so a red channel above half can only come from a
    // flash.
    bool BarLit() { return Get<Image>("/Bar").color.r > 0.5f; }
};

TEST_F(HealthWarningTest, LowHealthFlashesTheBarAndSaysHowToHeal) {
    EXPECT_EQ(Warning().state(), HealthWarning::State::Fine);
    EXPECT_FALSE(HintShown());
    Health().Health = 20;
    int lit = 0;
    for (int i = 0; i < 50; ++i) {  // one second at two flashes a second
        Frames(1);
        lit += BarLit();
    }
    EXPECT_EQ(Warning().state(), HealthWarning::State::Low);
    // Two flashes a second, each lit for half its period, give 25 lit frames out of 50; the
    // tolerance of 2 absorbs where in its cycle the flash begins.
    EXPECT_NEAR(lit, 25, 2);
    EXPECT_TRUE(HintShown());
    EXPECT_NE(Get<Text>("/Bar/Hint").text.find("eat and heal"), std::string::npos);
    // 20 plus 40 is 60, well above the lowHealth of 30, so one frame must end the warning.
    Health().RewardHealth(40);  // eaten something
    Frames(1);
    EXPECT_FALSE(HintShown());
    EXPECT_FALSE(BarLit());
}

TEST_F(HealthWarningTest, AnEmptiedBarSaysWhatItMeansAndTheDrainAloneDoesNotKill) {
    Health().Health = 0.5f;
    Health().Deducthealth = 600;  // empties within ten frames
    Step(2);
    EXPECT_LE(Health().Health, 0);
    EXPECT_EQ(Warning().state(), HealthWarning::State::Empty);
    EXPECT_TRUE(BarLit());
    EXPECT_NE(Get<Text>("/Bar/Hint").text.find("hunger won't kill you"), std::string::npos);
    // Two seconds run on long after the bar is empty, so a death caused by the drain would have
    // shown by now.
    EXPECT_FALSE(Get<AlligatorController>("/Gator").isDead);
}

}  // namespace
}  // namespace sj
