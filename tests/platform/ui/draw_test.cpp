/*
 * Builds small canvas trees and checks the flat draw lists collected from them. CollectUiDraw
 * gives screen items in pixels, ordered by canvas, with tint, group alpha and fill already
 * resolved; CollectWorldUiDraw gives one entry per world canvas, with a matrix and items in canvas
 * units. Both read the live components at the time of the call, so the tests change a component or
 * the screen size and simply collect again.
 */
#include "tests/platform/ui/ui_fixture.h"

namespace sj::test {
namespace {

using Draw = UiTest;

TEST_F(Draw, ItemsComeInDrawOrderWithWhatTheRendererNeeds) {
    Canvas& hud = MakeCanvas("HUD", 1);
    Canvas& world = MakeCanvas("World", 0);
    world.renderMode = Canvas::RenderMode::WorldSpace;  // not drawn here yet
    MakeImage("Far", world.gameObject());
    Canvas& menu = MakeCanvas("Menu", 0);
    hud.gameObject().transform().SetAsLastSibling();

    Image& bar = MakeImage("Timer", hud.gameObject(), At(10, 10, 200, 20));
    bar.fillMethod = Image::FillMethod::Horizontal;
    bar.fillOrigin = 5;  // out of range for a bar
    bar.SetFillAmount(0.5f);
    Text& label = Element("Kills", hud.gameObject(), At(10, 40, 100, 30)).AddComponent<Text>();
    label.text = "3/10";
    label.fontSize = 20;
    label.alignment = Text::Anchor::MiddleCenter;
    Button& pause = MakeButton("Pause", menu.gameObject(), At(0, 0));
    pause.interactable = false;
    menu.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    Text& hidden = Element("Hidden", hud.gameObject()).AddComponent<Text>();
    hidden.SetEnabled(false);

    SetScreen(2560, 1440);
    std::vector<UiDrawItem> items;
    CollectUiDraw(items);
    // The three are Pause's image, Timer and Kills. Far is left out because its canvas is in world
    // space, and Hidden because its Text is disabled.
    ASSERT_EQ(items.size(), 3u);
    // The menu (order 0) first, then the HUD (order 1).
    const UiDrawItem& p = items[0];
    EXPECT_EQ(p.kind, UiDrawItem::Kind::Image);
    EXPECT_TRUE(p.selectable);
    EXPECT_EQ(p.state, SelectionState::Disabled);
    EXPECT_FLOAT_EQ(p.color.a, 0.25f);  // disabled tint 0.5, then the group's 0.5
    EXPECT_FLOAT_EQ(p.color.r, 0.78f);
    const UiDrawItem& t = items[1];
    // The screen is twice 1280x720 in both directions, so the canvas scale is 2 and (10, 10, 200,
    // 20) doubles.
    EXPECT_EQ(t.rect, (Rect{20, 20, 400, 40}));
    EXPECT_EQ(t.fillMethod, Image::FillMethod::Horizontal);
    EXPECT_EQ(t.fillAmount, 0.5f);
    EXPECT_EQ(t.fillOrigin, 1);
    EXPECT_EQ(t.sortingOrder, 1);
    EXPECT_EQ(t.scale, 2.0f);
    const UiDrawItem& k = items[2];
    EXPECT_EQ(k.kind, UiDrawItem::Kind::Text);
    EXPECT_EQ(k.text, "3/10");
    // The font size stays in canvas units, unlike the rectangle, which is already in pixels.
    EXPECT_EQ(k.fontSize, 20);
    EXPECT_EQ(k.alignment, Text::Anchor::MiddleCenter);
    EXPECT_FALSE(k.selectable);

    // A held button shows pressed.
    pause.interactable = true;
    // Pause covers 200x200 pixels here. The point is inside it yet above Kills, whose rectangle
    // ends at y 140, so nothing on the higher HUD canvas is in the way.
    EXPECT_EQ(UiSystem::Find(engine())->PointerDown({150, 150}, 0), &pause.gameObject());
    CollectUiDraw(items);
    EXPECT_EQ(items[0].state, SelectionState::Pressed);
}

TEST_F(Draw, AWorldCanvasGivesItsItemsInItsOwnUnitsWithItsPlace) {
    Canvas& screen = MakeCanvas("HUD");
    MakeImage("Near", screen.gameObject());
    Canvas& world = MakeCanvas("Health Bar");
    world.renderMode = Canvas::RenderMode::WorldSpace;
    world.gameObject().AddComponent<RectTransform>().sizeDelta = {100, 20};  // about its pivot
    world.transform().SetPosition({0, 2, 0});
    Button& revive = MakeButton("Revive", world.gameObject(), At(0, 0, 40, 20));
    revive.interactable = false;
    Image& icon = MakeImage("Icon", revive.gameObject(), At(0, 0, 10, 10));
    revive.targetGraphic = &icon;  // the tint lands on a child, as on a screen canvas
    Canvas& hidden = MakeCanvas("Hidden");
    // A disabled canvas drops its whole subtree: the image below it shows up neither in the world
    // list nor in the screen list.
    hidden.transform().SetParent(&world.transform(), false);
    hidden.SetEnabled(false);
    MakeImage("Under hidden", hidden.gameObject());
    SetScreen(2560, 1440);  // the screen's size does not reach into the world

    std::vector<UiWorldCanvasDraw> canvases;
    CollectWorldUiDraw(canvases);
    ASSERT_EQ(canvases.size(), 1u);
    EXPECT_EQ(canvases[0].world.MultiplyPoint({0, 0, 0}), (Vector3{0, 2, 0}));
    ASSERT_EQ(canvases[0].items.size(), 2u);
    // The 100x20 canvas is centred on its pivot, so its lower left corner is (-50, -10), and the
    // button sits exactly there.
    EXPECT_EQ(canvases[0].items[0].rect, (Rect{-50, -10, 40, 20}));
    EXPECT_EQ(canvases[0].items[0].scale, 1.0f);
    // Item 0 is the button's own image. It is not selectable because targetGraphic hands the state
    // to the icon, which is item 1.
    EXPECT_FALSE(canvases[0].items[0].selectable);
    EXPECT_TRUE(canvases[0].items[1].selectable);
    EXPECT_EQ(canvases[0].items[1].state, SelectionState::Disabled);

    std::vector<UiDrawItem> items;
    CollectUiDraw(items);
    EXPECT_EQ(items.size(), 1u);  // the screen's list holds the HUD alone

    world.SetEnabled(false);
    // The vector still holds the earlier canvas, so an empty result also shows that collecting
    // replaces the old contents.
    CollectWorldUiDraw(canvases);
    EXPECT_TRUE(canvases.empty());
}

}  // namespace
}  // namespace sj::test
