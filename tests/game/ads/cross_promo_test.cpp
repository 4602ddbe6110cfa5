/*
 * Presses promotion buttons in a scene built as JSON and checks which web addresses the game
 * opens. A press travels from the Button's onClick to OnPress_CrossPromotion on /Promo, with the
 * button's number as its argument, and the opened addresses are read back from host().urls. A
 * setting for a link is written before the scene loads and wins over the scene's own link.
 */
#include "game/ads/cross_promo.h"

#include <cstdlib>
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "tests/game/ads/settings_file.h"
#include "tests/support/game_test.h"
#include "tests/support/scene_json.h"

namespace sj::test {
namespace {

// The number n places the button and is also the argument of its press: 0 to 3 give x = -300,
// -100, 100 and 300. At 160 wide the buttons stay 40 apart, so a press on one cannot land on its
// neighbour.
ObjectJson PromoButton(int n) {
    return ObjectJson("Game" + std::to_string(n)).Layer("UI")
        .With(ComponentJson("RectTransform").Set("anchoredPosition", {n * 200 - 300, 0}).Set("sizeDelta", {160, 160}))
        .With(ComponentJson("Image"))
        .With(ComponentJson("Button").Set("onClick", Json::array({{{"target", "/Promo"}, {"component", "CrossPromo"},
                                                                    {"operation", "OnPress_CrossPromotion"}, {"arg", n}}})));
}

// A promotion panel of four buttons, the fourth without a link; with or without the audio player.
std::string Scene(bool audio) {
    SceneJson scene;
    scene.Add(ObjectJson("Canvas").Layer("UI")
                  .With(ComponentJson("Canvas"))
                  .With(ComponentJson("RectTransform").Set("anchorMin", {0, 0}).Set("anchorMax", {1, 1}))
                  .Children({PromoButton(0), PromoButton(1), PromoButton(2), PromoButton(3)}))
        .Add(ObjectJson("Promo").With(ComponentJson("CrossPromo").Set(
            "gameLinks", {"https://example.com/games/marsh", "https://example.com/games/reef", "ftp://example.com/games/dune"})));
    // Sfx does not play on awake, so a playing source after a press is the click itself.
    if (audio)
        scene.Add(ObjectJson("AudioManager")
                      .With(ComponentJson("UtilityManager").Set("soundsfx", "Sfx").Set("clicksfx", {{"asset", "click"}}))
                      .Child(ObjectJson("Sfx").With(ComponentJson("AudioSource").Set("playOnAwake", false))));
    return scene.Text();
}

class CrossPromoTest : public GameTest {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running.
        ASSERT_EQ(std::getenv("SWAMPJAW_CROSS_PROMO_LINK_1"), nullptr) << "the test needs it unset";
    }
    SettingsFile settings_{"cross_promo"};
};

TEST_F(CrossPromoTest, EachButtonOpensItsOwnLinkAndClicks) {
    LoadScene(Scene(true));
    Frames(1);
    ASSERT_TRUE(Press("/Canvas/Game1"));
    EXPECT_EQ(host().urls, std::vector<std::string>{"https://example.com/games/reef"});
    EXPECT_TRUE(Get<AudioSource>("/AudioManager/Sfx").isPlaying());
    ASSERT_TRUE(Press("/Canvas/Game0"));
    EXPECT_EQ(host().urls.back(), "https://example.com/games/marsh");
}

TEST_F(CrossPromoTest, ALinkSettingWinsAndOnlyWebAddressesOpen) {
    settings_.Write(R"({"cross_promo_link_1": "https://example.com/from-settings"})");
    LogCapture log;
    LoadScene(Scene(false));  // no audio player: the buttons still work, silently
    Frames(1);
    ASSERT_TRUE(Press("/Canvas/Game1"));
    ASSERT_TRUE(Press("/Canvas/Game2"));  // not http or https: refused
    ASSERT_TRUE(Press("/Canvas/Game3"));  // a button past the links
    // Comparing the whole list shows that three presses opened one address: the setting replaced
    // link 1, while the ftp link and button 3, past the three links, added nothing.
    EXPECT_EQ(host().urls, std::vector<std::string>{"https://example.com/from-settings"});
    EXPECT_TRUE(log.Contains("no link for button 3"));
}

}  // namespace
}  // namespace sj::test
