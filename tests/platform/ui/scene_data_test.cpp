// The UI as scene files write it: the real loader reads every field by its registered name.
#include "platform/data/scene_loader.h"
#include "tests/platform/ui/ui_fixture.h"

namespace sj::test {
namespace {

using SceneData = UiTest;

// The loader finds targets by path from the scene's top, so renaming "Game" or "Buy" means
// changing "onClick", "targetGraphic" and the lookups below too. Two values lie out of range:
// fillAmount 2 and the slider's value 12 on a 0 to 10 scale. "Dim" is the last child of the canvas
// and starts inactive, so it covers nothing until the test switches it on.
constexpr const char* kScene = R"({ "objects": [
  { "name": "Game", "components": [ { "type": "Counter" } ] },
  { "name": "Canvas", "layer": "UI",
    "components": [ { "type": "Canvas", "sortingOrder": 2, "referenceResolution": [640, 360],
                      "matchWidthOrHeight": 0.5, "scaleMode": "ScaleWithScreenSize" } ],
    "children": [
      { "name": "Health",
        "components": [ { "type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                          "anchoredPosition": [10, -10], "sizeDelta": [200, 20] },
                        { "type": "Image", "color": [1, 0, 0], "fillMethod": "Horizontal", "fillOrigin": 0,
                          "fillAmount": 2, "raycastTarget": false } ] },
      { "name": "Buy",
        "components": [ { "type": "RectTransform", "sizeDelta": [160, 40] },
                        { "type": "Image" },
                        { "type": "Button", "targetGraphic": "/Canvas/Buy", "pressedColor": [0.5, 0.5, 0.5],
                          "onClick": [ { "target": "/Game", "component": "Counter", "operation": "Add", "arg": 3 } ] } ],
        "children": [
          { "name": "Label",
            "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
                            { "type": "Text", "text": "BUY", "fontSize": 18, "alignment": "MiddleCenter" } ] } ] },
      { "name": "Music",
        "components": [ { "type": "RectTransform", "anchoredPosition": [0, -100], "sizeDelta": [200, 20] },
                        { "type": "Image" },
                        { "type": "Slider", "minValue": 0, "maxValue": 10, "wholeNumbers": true, "value": 12,
                          "onValueChanged": [ { "target": "/Game", "component": "Counter", "operation": "SetVolume" } ] } ] },
      { "name": "Dim", "active": false,
        "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
                        { "type": "CanvasGroup", "alpha": 0.5, "blocksRaycasts": true },
                        { "type": "Image", "color": [0, 0, 0, 0.5] } ] }
    ] }
] })";

TEST_F(SceneData, AUiSceneLoadsLaysOutAndClicks) {
    const PreparedScene prepared = PrepareSceneText(SceneFiles::InMemory(), "ui.json", kScene);
    // Stops here on a loader error, since Build and the unchecked pointers below need a scene that
    // loaded whole.
    ASSERT_TRUE(prepared.ok()) << prepared.ErrorText();
    prepared.Build(engine());
    Counter& game = *GameObject::Find("Game")->GetComponent<Counter>();

    // 640x360 authored, shown on 1280x720: everything twice as large.
    GameObject& health = *GameObject::Find("Canvas/Health");
    // Both 1280/640 and 720/360 give scale 2, so matchWidthOrHeight cannot alter it. Anchor and
    // pivot are the top left corner and y grows upwards: left is 10 * 2 = 20, top is 720 - 10 * 2
    // = 700, and a height of 40 puts the lower edge at 660.
    EXPECT_EQ(ScreenRectOf(health), (Rect{20, 660, 400, 40}));
    // The 2 in the scene is clamped to a full bar.
    EXPECT_EQ(health.GetComponent<Image>()->fillAmount(), 1.0f);
    EXPECT_EQ(health.GetComponent<Image>()->fillMethod, Image::FillMethod::Horizontal);
    EXPECT_EQ(UiHitTest(ScreenRectOf(health).center()), nullptr);  // raycastTarget false

    GameObject& buy = *GameObject::Find("Canvas/Buy");
    // The label stretches over the button and is its child, so it is hit first; the click still
    // counts for the button above it in the tree.
    EXPECT_EQ(UiHitTest({640, 360}), GameObject::Find("Canvas/Buy/Label"));
    EXPECT_EQ(ClickAt({640, 360}), &buy);
    // The listener passes the "arg" of the scene, so one click adds 3.
    EXPECT_EQ(game.total, 3);

    Slider& music = *GameObject::Find("Canvas/Music")->GetComponent<Slider>();
    // 12 is clamped to maxValue.
    EXPECT_EQ(music.value(), 10.0f);
    ClickAt(ScreenRectOf(music.gameObject()).center());
    EXPECT_EQ(music.value(), 5.0f);
    // A click halfway along 0 to 10 gives 5. It is the only entry, so setting the value at load
    // called no listener.
    EXPECT_THAT(game.volumes, ::testing::ElementsAre(5.0f));

    // The dimmer comes up over everything: clicks stop at it.
    GameObject::Find("Canvas")->transform().Find("Dim")->gameObject().SetActive(true);
    // The same point added 3 before; a click that got through would make the total 6.
    ClickAt({640, 360});
    EXPECT_EQ(game.total, 3);
}

}  // namespace
}  // namespace sj::test
