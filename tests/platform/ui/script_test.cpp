// What scripted play does on the screen: press, hold, release, slider, and the conditions.
#include "platform/ui/ui_script.h"
#include "tests/platform/ui/ui_fixture.h"

namespace sj::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A canvas with one button whose label stretches over all of it. The tests share `failure`, which
// the scripted calls fill with the reason when they refuse.
class Scripted : public UiTest {
protected:
    // Member initialisers run before this body, so `canvas` exists here although it is declared
    // further down.
    Scripted() {
        Button& b = MakeButton("Play", canvas.gameObject(), At(100, 100, 200, 80));
        play = &b;
        Text& label = Element("Label", b.gameObject(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}}).AddComponent<Text>();
        label.text = "PLAY";
        b.onClick.AddListener([this](const Arg&) { ++clicks; });
    }
    // The base fixture is built before this member, so the engine is already there to create
    // objects in.
    Canvas& canvas = MakeCanvas("Canvas");
    Button* play = nullptr;
    int clicks = 0;
    std::string failure;
};

TEST_F(Scripted, PressClicksTheCentreLikeAFingerAndNamesWhatCoversIt) {
    EXPECT_TRUE(UiPress(play->gameObject(), failure)) << failure;  // its own label is no cover
    EXPECT_EQ(clicks, 1);

    // Made after the button under the same canvas, so it lies on top, and its 400 x 400 area takes
    // in the button's centre.
    Image& popup = MakeImage("Popup", canvas.gameObject(), At(0, 0, 400, 400));
    EXPECT_FALSE(UiPress(play->gameObject(), failure));
    // The point is the button's centre: 100 + 200 / 2 = 200 and 100 + 80 / 2 = 140.
    EXPECT_EQ(failure, "/Canvas/Play is covered by /Canvas/Popup at (200.0, 140.0)");
    popup.gameObject().SetActive(false);
    EXPECT_TRUE(UiPress(play->gameObject(), failure));
    EXPECT_EQ(clicks, 2);

    // Each case spoils one thing about the button, and the loop puts it right again. A new case
    // that changes something else needs its own line among those that restore it.
    struct Case {
        const char* what;
        std::function<void()> change;
        const char* says;
    } cases[] = {
        {"inactive", [&] { play->gameObject().SetActive(false); }, "/Canvas/Play is inactive"},
        {"not interactable", [&] { play->interactable = false; }, "/Canvas/Play is not interactable"},
        {"off screen", [&] { play->GetComponent<RectTransform>()->anchoredPosition = {-500, 0}; }, "is off the screen"},
        {"no target", [&] { play->GetComponent<Image>()->raycastTarget = false;
                            play->GetComponentInChildren<Text>()->raycastTarget = false; }, "takes no pointer"},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_FALSE(UiPress(play->gameObject(), failure)) << c.what;
        EXPECT_THAT(failure, HasSubstr(c.says)) << c.what;
        // Back to a pressable button for the next case.
        play->gameObject().SetActive(true);
        play->interactable = true;
        play->GetComponent<RectTransform>()->anchoredPosition = {100, 100};
        play->GetComponent<Image>()->raycastTarget = true;
    }
    // Still the two clicks from before: a refused press must not reach the listener.
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(UiPress(canvas.gameObject(), failure));
    EXPECT_EQ(failure, "/Canvas is not a button");
}

TEST_F(Scripted, HoldAndReleaseAreAPointerDownAndUp) {
    // Sits on the button's own object, so it hears the same pointer events as the button.
    Probe& probe = play->gameObject().AddComponent<Probe>();
    // Moves the frame count to 10, which the probe writes behind each event.
    Frames(10);
    ASSERT_TRUE(UiHold(play->gameObject(), failure)) << failure;
    EXPECT_FALSE(UiHold(play->gameObject(), failure));
    EXPECT_THAT(failure, HasSubstr("already held"));
    EXPECT_TRUE(UiPress(play->gameObject(), failure));  // another finger taps meanwhile
    Frames(5);
    ASSERT_TRUE(UiRelease(play->gameObject(), failure)) << failure;
    // The first down is the hold and the second the tap, whose up and click come in the same
    // frame. Release five frames later brings the held finger's up and click. The refused second
    // hold leaves no entry.
    EXPECT_THAT(probe.calls, ElementsAre("down@10", "down@10", "up@10", "click@10", "up@15", "click@15"));
    EXPECT_FALSE(UiRelease(play->gameObject(), failure));
    EXPECT_EQ(failure, "/Canvas/Play is not held");
}

TEST_F(Scripted, SliderIsSetWhereAFingerCanReachIt) {
    GameObject& o = Element("Sound", canvas.gameObject(), At(400, 100, 300, 30));
    o.AddComponent<Image>();
    Slider& slider = o.AddComponent<Slider>();
    std::vector<float> heard;
    slider.onValueChanged.AddListener([&](const Arg& a) { heard.push_back(std::get<float>(a)); });
    // On a range of 0 to 1 the finger goes to x = 400 + 0.3 * 300 = 490.
    EXPECT_TRUE(UiSetSlider(o, 0.3f, failure)) << failure;
    EXPECT_TRUE(UiSetSlider(o, 1, failure)) << failure;  // the far end is still on the slider
    EXPECT_THAT(heard, ElementsAre(0.3f, 1.0f));

    // Covers x from 400 to 550, the values up to 0.5: 0.2 lies at 460 and is hidden, 0.8 at 640 is
    // free.
    MakeImage("Cover", canvas.gameObject(), At(400, 100, 150, 30));  // hides the lower half
    EXPECT_FALSE(UiSetSlider(o, 0.2f, failure));
    EXPECT_THAT(failure, HasSubstr("covered by /Canvas/Cover"));
    EXPECT_TRUE(UiSetSlider(o, 0.8f, failure)) << failure;
    slider.interactable = false;
    // 0.9 lies at x = 670, clear of the cover, so only the interactable flag can refuse it.
    EXPECT_FALSE(UiSetSlider(o, 0.9f, failure));
    EXPECT_FALSE(UiSetSlider(play->gameObject(), 0.5f, failure));
    EXPECT_EQ(failure, "/Canvas/Play is not a slider");
}

TEST_F(Scripted, ConditionsReadTextsAndInteractable) {
    std::string text;
    EXPECT_TRUE(UiReadText(play->gameObject(), text));  // a button reads as its label
    EXPECT_EQ(text, "PLAY");
    // With no text to read the call returns false, which differs from reading an empty text.
    EXPECT_FALSE(UiReadText(Element("Empty", canvas.gameObject()), text));
    bool on = false;
    EXPECT_TRUE(UiReadInteractable(play->gameObject(), on));
    EXPECT_TRUE(on);
    // The group sits on the canvas, yet it switches off the button below it, whose own flag stays
    // true.
    canvas.gameObject().AddComponent<CanvasGroup>().interactable = false;
    EXPECT_TRUE(UiReadInteractable(play->gameObject(), on));
    EXPECT_FALSE(on);
    // False here means there is nothing to ask, not that the answer is "off"; that would come back
    // through `on`.
    EXPECT_FALSE(UiReadInteractable(canvas.gameObject(), on));
}

}  // namespace
}  // namespace sj::test
