/*
 * Runs CheckLayout over small canvases and compares the problems it reports: controls off the
 * screen, controls that overlap, and text that does not fit or is cut off by the screen edge. Text
 * is measured with a simple box font, so each expected size can be worked out by hand. The tests
 * build elements through the fixture, and Problems turns the findings into strings, in reported
 * order, for the matchers.
 */
#include "platform/ui/layout_check.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/text_measure.h"
#include "tests/platform/ui/ui_fixture.h"

namespace sj::test {
namespace {

// Letters half as wide as the size, lines as high as it, words wrapped: enough to see fitting.
class BoxFont : public TextMeasure {
public:
    // Breaks lines greedily at spaces. At size 20 letters are 10 wide, so "AB CD" is 50 wide on
    // one line; with a wrap width of 40 it becomes two lines, 20 wide and 40 high. A wrap width of
    // 0 turns wrapping off, and empty text still has the height of one line.
    TextExtent Measure(std::string_view text, float size, float wrapWidth) const override {
        const float letter = size * 0.5f;
        TextExtent e;
        int lines = 1;
        float line = 0;
        std::size_t i = 0;
        while (i < text.size()) {
            std::size_t end = text.find(' ', i);
            if (end == std::string_view::npos) end = text.size();
            const float word = letter * static_cast<float>(end - i);
            // A word wider than the limit is not split: it is flagged and still counts at its full
            // width.
            if (wrapWidth > 0 && word > wrapWidth) e.wordBroken = true;
            const float with = line > 0 ? line + letter + word : word;
            // Requiring something on the line already keeps an overlong first word from leaving an
            // empty line above it.
            if (wrapWidth > 0 && line > 0 && with > wrapWidth) {
                ++lines;
                line = word;
            } else {
                line = with;
            }
            e.width = std::max(e.width, line);
            i = end + 1;
        }
        e.height = size * static_cast<float>(lines);
        return e;
    }
};

// A touch pad stand-in: an area other controls may lie on.
class Surface : public Behaviour, public PointerHandler {
public:
    bool IsSurface() const override { return true; }
};

class LayoutCheck : public UiTest {
protected:
    std::vector<std::string> Problems() {
        std::vector<std::string> out;
        for (const LayoutProblem& p : CheckLayout("Test", font_)) out.push_back(p.element + " " + p.what);
        return out;
    }
    Text& MakeText(const std::string& name, GameObject& parent, const Layout& l, const std::string& text, int size) {
        Text& t = Element(name, parent, l).AddComponent<Text>();
        t.text = text;
        t.fontSize = size;
        t.color = Color::white();
        return t;
    }
    BoxFont font_;
};

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// HalfOff ends at x 1330 on a 1280 wide screen. Bite and Heart share a patch 20 wide and 50 high.
// ElementsAre also fixes the order of the two reports.
TEST_F(LayoutCheck, NamesAControlOffTheScreenAndTwoThatOverlap) {
    Canvas& canvas = MakeCanvas("Canvas");
    MakeButton("Inside", canvas.gameObject(), At(10, 10));
    MakeButton("HalfOff", canvas.gameObject(), At(1230, 10));
    MakeButton("Bite", canvas.gameObject(), At(400, 10));
    MakeButton("Heart", canvas.gameObject(), At(480, 60, 60, 60));  // over Bite's corner
    EXPECT_THAT(Problems(), ElementsAre(HasSubstr("/Canvas/HalfOff at (1230, 10, 100 x 100) is not wholly inside the screen"),
                                        HasSubstr("/Canvas/Bite at (400, 10, 100 x 100) overlaps /Canvas/Heart")));
}

TEST_F(LayoutCheck, WhatAFingerCannotReachOrMayLieOnIsNoFault) {
    Canvas& canvas = MakeCanvas("Canvas");
    // A touch pad under the buttons, a button inside a button, one that takes no presses.
    GameObject& pad = Element("Pad", canvas.gameObject(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, 0}});
    pad.AddComponent<Image>();
    pad.AddComponent<Surface>();
    Button& outer = MakeButton("Outer", canvas.gameObject(), At(100, 100, 300, 300));
    MakeButton("Inner", outer.gameObject(), At(10, 10, 50, 50));
    // Its square from 120 to 220 lies across both Outer and Inner, which spans 110 to 160.
    MakeButton("Off", canvas.gameObject(), At(120, 120)).interactable = false;
    // A modal panel's backdrop hides the HUD button under it, wherever that one is.
    MakeButton("Hidden", canvas.gameObject(), At(1100, 500));
    Canvas& modal = MakeCanvas("Modal", 5);
    MakeImage("Backdrop", modal.gameObject(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, 0}});
    EXPECT_THAT(Problems(), IsEmpty());
}

TEST_F(LayoutCheck, TextShrinksToFitAndIsNamedWhenEvenItsSmallestSizeDoesNot) {
    Canvas& canvas = MakeCanvas("Canvas");
    // 13 letters of 10 units at size 20: 130 wide in a 100 box; near 15 (98 wide) it fits.
    Text& shrinks = MakeText("Shrinks", canvas.gameObject(), At(10, 600, 100, 30), "SHOP & LEVELS", 20);
    EXPECT_THAT(Problems(), IsEmpty());
    // One line is 6.5 times the size wide, so 100 units allow up to about 15.38. Breaking into two
    // lines does not help above that, since they would be over 30 high. The bounds below leave
    // room for an approximate search.
    const float fitted = FitFontSize(font_, shrinks.text, 20, shrinks.SmallestFontSize(), {100, 30}, true);
    EXPECT_GT(fitted, 14.5f);
    EXPECT_LT(fitted, 15.5f);
    // At 18 the text is 117 wide on one line, or 36 high on two, so neither way fits 100x30.
    shrinks.minFontSize = 18;
    // The text needs just 70 of the 300 units, so it fits its box; the fault is that the box
    // starts 40 units left of the screen.
    MakeText("Clipped", canvas.gameObject(), At(-40, 400, 300, 40), "Mission", 20);
    EXPECT_THAT(Problems(), ElementsAre(HasSubstr("/Canvas/Shrinks (text \"SHOP & LEVELS\") does not fit its rectangle"),
                                        HasSubstr("/Canvas/Clipped (text \"Mission\") at (-40, ")));
}

}  // namespace
}  // namespace sj::test
