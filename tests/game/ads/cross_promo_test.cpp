/*
 * Presses the buttons of a promotion panel and checks which addresses reach the host. The scene is
 * put together as text: each button passes its own number to the component, which uses it as an
 * index into its list of links. One test covers the plain path with its click sound, the other a
 * link taken from the settings and two presses that must open nothing.
 */
#include "game/ads/cross_promo.h"

#include <cstdlib>
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "tests/game/ads/settings_file.h"
#include "tests/support/game_test.h"

namespace sj::test {
namespace {

// The buttons sit at x = -300, -100, 100 and 300 and are 160 wide, so a gap of 40 remains between
// neighbours and a press lands on one button only.
std::string PromoButton(int n) {
    return R"({"name": "Game)" + std::to_string(n) + R"(", "layer": "UI",
      "components": [{"type": "RectTransform", "anchoredPosition": [)" + std::to_string(n * 200 - 300) +
           R"(, 0], "sizeDelta": [160, 160]}, {"type": "Image"},
        {"type": "Button", "onClick": [{"target": "/Promo", "component": "CrossPromo",
                                         "operation": "OnPress_CrossPromotion", "arg": )" + std::to_string(n) + "}]}]}";
}

// A promotion panel of four buttons, the fourth without a link; with or without the audio player.
std::string Scene(bool audio) {
    // The three links answer to the numbers 0 to 2, and the last is not a web address.
    std::string s = R"({ "objects": [
  {"name": "Canvas", "layer": "UI",
   "components": [{"type": "Canvas"}, {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]}],
   "children": [)" + PromoButton(0) + ", " + PromoButton(1) + ", " + PromoButton(2) + ", " + PromoButton(3) + R"(]},
  {"name": "Promo", "components": [{"type": "CrossPromo",
    "gameLinks": ["https://example.com/games/marsh", "https://example.com/games/reef", "ftp://example.com/games/dune"]}]})";
    if (audio)
        s += R"(, {"name": "AudioManager", "components": [{"type": "UtilityManager", "soundsfx": "Sfx",
                 "clicksfx": {"asset": "click"}}],
           "children": [{"name": "Sfx", "components": [{"type": "AudioSource", "playOnAwake": false}]}]})";
    return s + "] }";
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
    // The source does not play on awake, so it can only be playing because of the press.
    EXPECT_TRUE(Get<AudioSource>("/AudioManager/Sfx").isPlaying());
    ASSERT_TRUE(Press("/Canvas/Game0"));
    EXPECT_EQ(host().urls.back(), "https://example.com/games/marsh");
}

TEST_F(CrossPromoTest, ALinkSettingWinsAndOnlyWebAddressesOpen) {
    // Written before the scene loads. The number in the key is the link's index, so this replaces
    // the address of Game1 and leaves the others.
    settings_.Write(R"({"cross_promo_link_1": "https://example.com/from-settings"})");
    LogCapture log;
    LoadScene(Scene(false));  // no audio player: the buttons still work, silently
    Frames(1);
    ASSERT_TRUE(Press("/Canvas/Game1"));
    ASSERT_TRUE(Press("/Canvas/Game2"));  // not http or https: refused
    ASSERT_TRUE(Press("/Canvas/Game3"));  // a button past the links
    EXPECT_EQ(host().urls, std::vector<std::string>{"https://example.com/from-settings"});
    EXPECT_TRUE(log.Contains("no link for button 3"));
}

}  // namespace
}  // namespace sj::test
