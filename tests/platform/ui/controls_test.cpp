// Images, sliders and texts: the values game code and scene data set, and what a finger does.
#include "tests/platform/ui/ui_fixture.h"

namespace sj::test {
namespace {

using Controls = UiTest;
using ::testing::ElementsAre;

// Writes a field the way scene loading does: through the registry, past any setter.
template <class T, class V>
void SetField(Component& c, const std::string& field, const V& value) {
    const FieldInfo* f = c.Type().FindField(field);
    ASSERT_NE(f, nullptr) << field;
    *static_cast<T*>(f->address(&c)) = value;
}

TEST_F(Controls, FillAmountStaysWithinZeroAndOneHoweverItIsSet) {
    Canvas& canvas = MakeCanvas("Canvas");
    Image& bar = MakeImage("Health", canvas.gameObject());
    const std::pair<float, float> cases[] = {{0.25f, 0.25f}, {1.5f, 1}, {-0.2f, 0}, {std::nanf(""), 0}, {1, 1}};
    for (const auto& [set, read] : cases) {
        bar.SetFillAmount(set);
        EXPECT_EQ(bar.fillAmount(), read) << set;
    }
    SetField<float>(bar, "fillAmount", 3.0f);
    EXPECT_EQ(bar.fillAmount(), 1.0f);
    bar.CallOperation("SetFillAmount", Arg{-4});
    EXPECT_EQ(bar.fillAmount(), 0.0f);
}

TEST_F(Controls, SliderClampsItsValueAndNotifiesOnlyWhenItChanges) {
    Canvas& canvas = MakeCanvas("Canvas");
    Counter& settings = GameObject::Create("Settings").AddComponent<Counter>();
    GameObject& o = Element("Music", canvas.gameObject());
    Slider& slider = o.AddComponent<Slider>();
    // Bound without an argument of its own, the operation receives the slider's value.
    slider.onValueChanged.calls = {{Ref<GameObject>(settings.gameObject()), "Counter", "SetVolume", Arg{}},
                                   {Ref<GameObject>(settings.gameObject()), "Counter", "Ping", Arg{}}};
    std::vector<float> heard;
    slider.onValueChanged.AddListener([&](const Arg& a) { heard.push_back(std::get<float>(a)); });

    slider.SetValue(0.4f);
    slider.SetValue(0.4f);  // unchanged: no notification
    slider.SetValue(7);     // clamped to 1
    slider.SetValueWithoutNotify(0.5f);
    EXPECT_EQ(slider.value(), 0.5f);
    EXPECT_THAT(heard, ElementsAre(0.4f, 1.0f));
    EXPECT_THAT(settings.volumes, ElementsAre(0.4f, 1.0f));
    EXPECT_EQ(settings.pings, 2);

    LogCapture log;
    slider.SetValue(std::nanf(""));
    EXPECT_EQ(slider.value(), 0.5f);
    EXPECT_TRUE(log.Contains("not a number"));

    // A health bar: its maximum set from the player's health, then the value each frame.
    slider.SetMaxValue(250);
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.5f / 250);
    slider.SetValue(300);
    EXPECT_EQ(slider.value(), 250.0f);
    slider.SetMaxValue(100);  // the range shrinks under the value: clamped and notified
    EXPECT_EQ(slider.value(), 100.0f);
    EXPECT_EQ(heard.back(), 100.0f);
    slider.SetWholeNumbers(true);
    slider.SetValue(42.6f);
    EXPECT_EQ(slider.value(), 43.0f);

    SetField<float>(slider, "value", -50.0f);  // scene data outside the range
    EXPECT_EQ(slider.value(), 0.0f);
}

TEST_F(Controls, SliderFollowsTheFingerAlongItsTrackAndShowsItsValue) {
    Canvas& canvas = MakeCanvas("Canvas");
    GameObject& o = Element("Volume", canvas.gameObject(), At(100, 100, 200, 20));
    o.AddComponent<Image>();  // the background takes the touch
    GameObject& area = Element("Fill Area", o, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}});
    GameObject& fill = Element("Fill", area, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}});
    fill.AddComponent<Image>();
    Slider& slider = o.AddComponent<Slider>();
    slider.fillRect = fill.GetComponent<RectTransform>();

    UiSystem& ui = *UiSystem::Find(engine());
    ui.PointerDown({150, 110}, 0);  // a quarter along
    EXPECT_FLOAT_EQ(slider.value(), 0.25f);
    EXPECT_EQ(ScreenRectOf(fill), (Rect{100, 100, 50, 20}));
    ui.PointerMove({400, 110}, 0);  // dragged past the end
    EXPECT_EQ(slider.value(), 1.0f);
    ui.PointerUp({400, 110}, 0);

    slider.direction = Slider::Direction::RightToLeft;
    slider.SetValue(0.25f);
    EXPECT_EQ(ScreenRectOf(fill), (Rect{250, 100, 50, 20}));
    slider.interactable = false;
    ui.PointerDown({150, 110}, 0);
    ui.PointerUp({150, 110}, 0);
    EXPECT_EQ(slider.value(), 0.25f);
}

TEST_F(Controls, TheRegistryNamesEveryComponentAndField) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
        {"RectTransform", {"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta"}},
        {"Canvas", {"renderMode", "sortingOrder", "scaleMode", "referenceResolution", "matchWidthOrHeight", "scaleFactor"}},
        {"CanvasGroup", {"alpha", "interactable", "blocksRaycasts", "ignoreParentGroups"}},
        {"Image", {"color", "raycastTarget", "sprite", "fillMethod", "fillOrigin", "fillClockwise", "fillAmount"}},
        {"Text", {"color", "raycastTarget", "text", "fontSize", "alignment"}},
        {"Button", {"interactable", "targetGraphic", "normalColor", "pressedColor", "disabledColor", "onClick"}},
        {"Slider", {"interactable", "fillRect", "handleRect", "direction", "minValue", "maxValue", "wholeNumbers", "value",
                    "onValueChanged"}},
        {"EventTrigger", {"onPointerDown", "onPointerUp"}},
    };
    for (const auto& [type, fields] : expected) {
        const ComponentType* t = Registry::Find(type);
        ASSERT_NE(t, nullptr) << type;
        EXPECT_TRUE(t->create) << type;
        for (const std::string& f : fields) EXPECT_NE(t->FindField(f), nullptr) << type << "." << f;
    }
    // Scene data turns a button off and on through an operation.
    Canvas& canvas = MakeCanvas("Canvas");
    Button& b = MakeButton("B", canvas.gameObject());
    EXPECT_TRUE(b.CallOperation("SetInteractable", Arg{false}));
    EXPECT_FALSE(b.interactable);
}

}  // namespace
}  // namespace sj::test
