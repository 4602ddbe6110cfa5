/*
 * Checks where elements land on the screen for given anchors, pivots, sizes, canvas scales, safe
 * area insets and parents. The path under test runs from the screen size to the canvas scale, then
 * through each parent's rectangle and local scale down to ScreenRectOf. Rectangles have their
 * origin at the lower left, with y growing upwards. No layout pass is run between a change and a
 * reading, so results must follow the current values at once.
 */
#include "tests/platform/ui/ui_fixture.h"

namespace sj::test {
namespace {

using LayoutTest = UiTest;

struct LayoutCase {
    const char* what;
    Layout layout;
    Rect at720p, at1440p;  // on 1280x720 and on 2560x1440 (canvas scale 1 and 2)
};

TEST_F(LayoutTest, AnchorsPivotAndSizeFollowTheScreenThroughTheCanvasScale) {
    // The size is added to the span between the anchors, so a stretched element with -20 is 20
    // units smaller than its parent: 1280 - 20 = 1260. With equal anchors it is the plain size.
    // The pivot is the point of the element that the position places: top right gives x = 1280 -
    // 10 - 100 = 1170 and y = 720 - 10 - 50 = 660.
    const LayoutCase cases[] = {
        {"corner, pivot at its own corner", {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}}, {10, 20, 100, 50},
         {20, 40, 200, 100}},
        {"top right, pivot top right", {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}}, {1170, 660, 100, 50},
         {2340, 1320, 200, 100}},
        {"centred", {}, {590, 310, 100, 100}, {1180, 620, 200, 200}},
        {"stretched with a 10 unit inset", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-20, -20}}, {10, 10, 1260, 700},
         {20, 20, 2520, 1400}},
        {"bottom bar stretched across", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 40}}, {0, 5, 1280, 40},
         {0, 10, 2560, 80}},
        {"right half", {{0.5f, 0}, {1, 1}, {0, 0}, {}, {}}, {640, 0, 640, 720}, {1280, 0, 1280, 1440}},
    };
    Canvas& canvas = MakeCanvas("Canvas");
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& e = Element(c.what, canvas.gameObject(), c.layout);
        // The same element is read at both sizes, which shows that nothing is kept from the first
        // reading.
        SetScreen(1280, 720);
        EXPECT_EQ(ScreenRectOf(e), c.at720p);
        SetScreen(2560, 1440);
        EXPECT_EQ(ScreenRectOf(e), c.at1440p);
    }
}

TEST_F(LayoutTest, CanvasScaleMatchesWidthHeightOrABlend) {
    // The width and height ratios are taken against 1280x720. 2560x720 gives 2 and 1, and halfway
    // in log space is the square root of 2; 2560x360 gives 2 and 0.5, which cancel to 1. A plain
    // average would give 1.5 and 1.25.
    struct Case {
        Canvas::ScaleMode mode;
        float match;
        int w, h;
        float scale;
    } cases[] = {
        {Canvas::ScaleMode::ScaleWithScreenSize, 0, 2560, 720, 2},
        {Canvas::ScaleMode::ScaleWithScreenSize, 1, 2560, 720, 1},
        {Canvas::ScaleMode::ScaleWithScreenSize, 0.5f, 2560, 720, std::sqrt(2.0f)},  // blended in log space
        {Canvas::ScaleMode::ScaleWithScreenSize, 0.5f, 2560, 360, 1},
        {Canvas::ScaleMode::ScaleWithScreenSize, 7, 640, 1440, 2},  // match is held to 0..1
        {Canvas::ScaleMode::ConstantPixelSize, 0, 2560, 1440, 1.5f},
    };
    Canvas& canvas = MakeCanvas("Canvas");
    // Set for all rows, but it must show only in the ConstantPixelSize one.
    canvas.scaleFactor = 1.5f;
    for (const Case& c : cases) {
        canvas.scaleMode = c.mode;
        canvas.matchWidthOrHeight = c.match;
        SetScreen(c.w, c.h);
        EXPECT_FLOAT_EQ(canvas.EffectiveScale(), c.scale) << c.w << "x" << c.h << " match " << c.match;
    }
    canvas.referenceResolution = {0, 720};  // nonsense from data: no scaling rather than a division by 0
    canvas.scaleMode = Canvas::ScaleMode::ScaleWithScreenSize;
    EXPECT_EQ(canvas.EffectiveScale(), 1.0f);
}

TEST_F(LayoutTest, ExpandFitsTheWholeReferenceLayoutAndShrinkCoversTheScreen) {
    // Expand takes the smaller of the two ratios and Shrink the larger. 720x1280 gives 0.5625 and
    // about 1.78, so the modes end up at opposite ends.
    struct Case {
        Canvas::ScreenMatchMode mode;
        int w, h;
        float scale;
        // When set, it replaces the reference width in the width ratio. 720 / 800 = 0.9 is then
        // the smaller ratio, while on 1024x768 the width gives 1.28 and the height, at about 1.07,
        // becomes the limit.
        float minimumWidth = 0;
    } cases[] = {
        {Canvas::ScreenMatchMode::Expand, 1280, 720, 1},      {Canvas::ScreenMatchMode::Expand, 720, 1280, 0.5625f},
        {Canvas::ScreenMatchMode::Expand, 2400, 1080, 1.5f},  {Canvas::ScreenMatchMode::Expand, 1024, 768, 0.8f},
        {Canvas::ScreenMatchMode::Shrink, 720, 1280, 1.7777778f}, {Canvas::ScreenMatchMode::Shrink, 2400, 1080, 1.875f},
        // A layout that fits 800 units across is drawn larger where the width is what limits it.
        {Canvas::ScreenMatchMode::Expand, 720, 1280, 0.9f, 800},   {Canvas::ScreenMatchMode::Expand, 1024, 768, 1.0666667f, 800},
        {Canvas::ScreenMatchMode::Expand, 1280, 720, 1, 800},
    };
    Canvas& canvas = MakeCanvas("Canvas");
    canvas.matchWidthOrHeight = 0.5f;  // not read by either mode
    GameObject& corner = Element("TopRight", canvas.gameObject(), {{1, 1}, {1, 1}, {1, 1}, {-20, -20}, {200, 80}});
    for (const Case& c : cases) {
        canvas.screenMatchMode = c.mode;
        canvas.minimumWidth = c.minimumWidth;
        SetScreen(c.w, c.h);
        EXPECT_FLOAT_EQ(canvas.EffectiveScale(), c.scale) << c.w << "x" << c.h;
        if (c.mode != Canvas::ScreenMatchMode::Expand) continue;
        // The canvas spans at least the reference size, so a corner stays in its corner.
        const Rect r = ScreenRectOf(corner);
        // The 20 unit margin scales with the canvas: at 0.5625 on a 720 wide screen the right edge
        // is 720 - 11.25 = 708.75.
        EXPECT_NEAR(r.xMax(), c.w - 20 * c.scale, 0.01f) << c.w << "x" << c.h;
        EXPECT_NEAR(r.yMax(), c.h - 20 * c.scale, 0.01f) << c.w << "x" << c.h;
    }
}

TEST_F(LayoutTest, ACanvasThatFitsTheSafeAreaKeepsOutOfTheInsets) {
    Canvas& canvas = MakeCanvas("Canvas");
    canvas.screenMatchMode = Canvas::ScreenMatchMode::Expand;
    GameObject& top = Element("TopBar", canvas.gameObject(), {{0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 40}});
    // Leaves fitSafeArea alone, to show that the setting belongs to one canvas and not to the
    // screen.
    Canvas& whole = MakeCanvas("Overlay");
    GameObject& cover = Element("Cover", whole.gameObject(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, 0}});
    Screen::SetInsets({.top = 80});
    EXPECT_EQ(ScreenRectOf(top), (Rect{0, 680, 1280, 40})) << "not asked to: the whole screen";
    canvas.fitSafeArea = true;
    // 1280x640 left: the 1280x720 layout fits at 640/720 of its size, under the strip.
    const float s = 640.0f / 720.0f;
    EXPECT_FLOAT_EQ(canvas.EffectiveScale(), s);
    const Rect r = ScreenRectOf(top);
    EXPECT_NEAR(r.yMax(), 640, 0.01f);
    EXPECT_NEAR(r.height, 40 * s, 0.01f);
    EXPECT_EQ(ScreenRectOf(cover), (Rect{0, 0, 1280, 720}));
    // Half of 720 is 360, so an inset of 500 is dropped and the area is the full screen again.
    Screen::SetInsets({.top = 500});  // nonsense: more than half the screen is not kept clear
    EXPECT_EQ(canvas.Area(), (Rect{0, 0, 1280, 720}));
}

TEST_F(LayoutTest, ChildrenNestInsideTheirParentAndScaleAboutItsPivot) {
    Canvas& canvas = MakeCanvas("Canvas");
    GameObject& panel = Element("Panel", canvas.gameObject(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 100}});
    GameObject& bar = Element("Bar", panel, {{0, 0}, {1, 0}, {0, 0}, {0, 10}, {0, 20}});  // along its bottom
    GameObject& plain = GameObject::Create("Group");  // no RectTransform: fills its parent
    plain.transform().SetParent(&panel.transform(), false);
    EXPECT_EQ(ScreenRectOf(bar), (Rect{540, 320, 200, 20}));
    EXPECT_EQ(ScreenRectOf(plain), (Rect{540, 310, 200, 100}));
    // rect() is in the element's own units and relative to its pivot, here the lower left corner,
    // so it starts at 0, 0 wherever the panel is.
    EXPECT_EQ(bar.GetComponent<RectTransform>()->rect(), (Rect{0, 0, 200, 20}));

    panel.transform().SetLocalScale({2, 2, 1});  // a punch tween grows it about its centre
    EXPECT_EQ(ScreenRectOf(panel), (Rect{440, 260, 400, 200}));
    // The bar's 10 unit offset doubles along with its size: the panel's bottom is now at 260, so
    // the bar starts at 280.
    EXPECT_EQ(ScreenRectOf(bar), (Rect{440, 280, 400, 40}));

    GameObject& loose = GameObject::Create("Loose");  // under no canvas: against the screen at scale 1
    RectTransform& rt = loose.AddComponent<RectTransform>();
    rt.sizeDelta = {10, 10};
    // Centred by default anchors: (1280 - 10) / 2 = 635 and (720 - 10) / 2 = 355.
    EXPECT_EQ(ScreenRectOf(rt), (Rect{635, 355, 10, 10}));
}

TEST_F(LayoutTest, ReparentingKeepsTheScreenRectOrKeepsTheLayoutValues) {
    Canvas& canvas = MakeCanvas("Canvas");
    GameObject& left = Element("Left", canvas.gameObject(), {{0, 0}, {0.5f, 1}, {0, 0}, {}, {}});
    GameObject& box = Element("Box", canvas.gameObject(), {{0, 1}, {0, 1}, {0.5f, 0.5f}, {300, -200}, {80, 40}});
    left.transform().SetLocalScale({0.5f, 0.5f, 1});
    RectTransform& rt = *box.GetComponent<RectTransform>();
    const Rect before = ScreenRectOf(rt);

    // Left is drawn at half scale, so keeping the same screen rectangle needs a local scale of 2
    // on the box.
    rt.SetParent(&left.transform(), true);
    EXPECT_EQ(&rt.transform().parent()->gameObject(), &left);
    EXPECT_EQ(ScreenRectOf(rt), before);
    EXPECT_EQ(rt.transform().localScale(), Vector3(2, 2, 1));

    // Not keeping: the same anchors, position and size, now inside the new parent.
    rt.anchorMin = rt.anchorMax = {0.5f, 0.5f};
    rt.anchoredPosition = {};
    rt.transform().SetLocalScale({1, 1, 1});
    // Under Left the box was centred on (160, 180) at half size. Keeping the layout values lets it
    // jump to the middle of the canvas at its full 80x40.
    rt.SetParent(&canvas.transform(), false);
    EXPECT_EQ(rt.anchoredPosition, Vector2(0, 0));
    EXPECT_EQ(ScreenRectOf(rt), (Rect{600, 340, 80, 40}));
}

}  // namespace
}  // namespace sj::test
