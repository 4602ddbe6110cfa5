#pragma once
// Pieces of the small scenes the scene-based menu tests load: a canvas, buttons bound to an
// operation, plain panels, texts, sliders, and an empty scene to land on.
#include <string>

namespace sj::test::menus {

inline std::string Canvas(const std::string& children) {
    return R"({"name": "Canvas", "layer": "UI",
   "components": [{"type": "Canvas", "referenceResolution": [1280, 720], "scaleMode": "ScaleWithScreenSize"},
                  {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]}],
   "children": [)" + children + "]}";
}

// A 120x60 button at (x, y) from the centre, calling `op` (with `arg`, JSON, when given).
inline std::string Btn(const std::string& name, int x, int y, const std::string& target, const std::string& type,
                       const std::string& op, const std::string& arg = "", const std::string& more = "",
                       const std::string& children = "") {
    const std::string call = R"({"target": ")" + target + R"(", "component": ")" + type + R"(", "operation": ")" +
                             op + "\"" + (arg.empty() ? "" : ", \"arg\": " + arg) + "}";
    return R"({"name": ")" + name + R"(", "layer": "UI", "components": [
         {"type": "RectTransform", "anchoredPosition": [)" + std::to_string(x) + ", " + std::to_string(y) +
           R"(], "sizeDelta": [120, 60]}, {"type": "Image"},
         {"type": "Button", "onClick": [)" + call + "]}" + more + R"(], "children": [)" + children + "]}";
}

// A panel that takes no pointer (no image), so it never covers a button.
inline std::string Plain(const std::string& name, bool active, const std::string& components = "") {
    return R"({"name": ")" + name + R"(", "layer": "UI", "active": )" + (active ? "true" : "false") +
           R"(, "components": [{"type": "RectTransform"})" + (components.empty() ? "" : ", " + components) + "]}";
}

// A text down in the bottom row, out of the buttons' way.
inline std::string TextAt(const std::string& name, int x = 0) {
    return R"({"name": ")" + name + R"(", "layer": "UI", "components": [
         {"type": "RectTransform", "anchoredPosition": [)" + std::to_string(x) + R"(, -320], "sizeDelta": [100, 40]},
         {"type": "Text"}]})";
}

inline std::string SliderAt(const std::string& name, float value) {
    return Plain(name, true, R"({"type": "Slider", "value": )" + std::to_string(value) + "}");
}

inline constexpr const char* kEmpty = R"({"objects": [{"name": "Here"}]})";

}  // namespace sj::test::menus
