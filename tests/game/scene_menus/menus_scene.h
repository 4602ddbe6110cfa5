#pragma once
// Pieces of the small scenes the scene-based menu tests load: a canvas, buttons bound to an
// operation, plain panels, texts, sliders, and an empty scene to land on.
#include <string>
#include <vector>

#include "tests/support/scene_json.h"

namespace sj::test::menus {

inline ObjectJson Canvas(const std::vector<ObjectJson>& children) {
    return ObjectJson("Canvas").Layer("UI")
        .With(ComponentJson("Canvas").Set("referenceResolution", {1280, 720}).Set("scaleMode", "ScaleWithScreenSize"))
        .With(ComponentJson("RectTransform").Set("anchorMin", {0, 0}).Set("anchorMax", {1, 1}))
        .Children(children);
}

// A call of `op` on `type` at `target`, with `arg` unless it is null.
inline Json Call(const std::string& target, const std::string& type, const std::string& op, const Json& arg = nullptr) {
    Json call = {{"target", target}, {"component", type}, {"operation", op}};
    if (!arg.is_null()) call["arg"] = arg;
    return call;
}

// A 120x60 button at (x, y) from the centre, calling `op` (with `arg`, when given).
inline ObjectJson Btn(const std::string& name, int x, int y, const std::string& target, const std::string& type,
                      const std::string& op, const Json& arg = nullptr, const std::vector<ComponentJson>& more = {},
                      const std::vector<ObjectJson>& children = {}) {
    ObjectJson button = ObjectJson(name).Layer("UI");
    button.With(ComponentJson("RectTransform").Set("anchoredPosition", {x, y}).Set("sizeDelta", {120, 60}))
        .With(ComponentJson("Image"))
        .With(ComponentJson("Button").Set("onClick", Json::array({Call(target, type, op, arg)})));
    for (const ComponentJson& c : more) button.With(c);
    return button.Children(children);
}

// A panel that takes no pointer (no image), so it never covers a button.
inline ObjectJson Plain(const std::string& name, bool active, const std::vector<ComponentJson>& components = {}) {
    ObjectJson panel = ObjectJson(name).Layer("UI").Active(active);
    panel.With(ComponentJson("RectTransform"));
    for (const ComponentJson& c : components) panel.With(c);
    return panel;
}

// A text down in the bottom row, out of the buttons' way.
inline ObjectJson TextAt(const std::string& name, int x = 0) {
    return ObjectJson(name).Layer("UI")
        .With(ComponentJson("RectTransform").Set("anchoredPosition", {x, -320}).Set("sizeDelta", {100, 40}))
        .With(ComponentJson("Text"));
}

inline ObjectJson SliderAt(const std::string& name, float value) {
    return Plain(name, true, {ComponentJson("Slider").Set("value", value)});
}

inline constexpr const char* kEmpty = R"({"objects": [{"name": "Here"}]})";

}  // namespace sj::test::menus
