#pragma once
// Shared by the UI tests: an engine with input and UI on the virtual screen, builders for
// canvases and elements, and a behaviour with registered operations that buttons and sliders
// can be bound to.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/ui/ui.h"
#include "tests/support/engine_test.h"

namespace sj::test {

// What buttons and sliders call in these tests.
class Counter : public Behaviour {
public:
    int total = 0, pings = 0;
    std::vector<float> volumes;
    void Add(int n) { total += n; }
    void Ping() { ++pings; }
    void SetVolume(float v) { volumes.push_back(v); }
};

// Writes down the pointer callbacks it gets, with the frame they came in.
class Probe : public Behaviour, public PointerHandler {
public:
    std::vector<std::string> calls;
    void OnPointerDown(const PointerEvent&) override { Note("down"); }
    void OnPointerUp(const PointerEvent&) override { Note("up"); }
    void OnPointerClick(const PointerEvent&) override { Note("click"); }
    void OnDrag(const PointerEvent&) override { Note("drag"); }
    void Note(const std::string& what) { calls.push_back(what + "@" + std::to_string(Time::frameCount())); }
};

struct Layout {
    Vector2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f}, position, size{100, 100};
};

// Frames of 1/60 s, as on a phone's screen.
class UiTest : public EngineTest {
protected:
    explicit UiTest(int width = 1280, int height = 720) : EngineTest(1.0 / 60, Options(width, height)) {
        engine().AddSystem(std::make_unique<InputSystem>());
        UiSystem::Of(engine());
    }
    static EngineOptions Options(int w, int h) {
        EngineOptions o;
        o.screenWidth = w;
        o.screenHeight = h;
        return o;
    }
    void SetScreen(int w, int h) {
        engine().screenWidth = w;
        engine().screenHeight = h;
    }

    Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0) {
        Canvas& c = GameObject::Create(name).AddComponent<Canvas>();
        c.sortingOrder = sortingOrder;
        return c;
    }
    GameObject& Element(const std::string& name, GameObject& parent, const Layout& l = {}) {
        GameObject& o = GameObject::Create(name);
        o.transform().SetParent(&parent.transform(), false);
        RectTransform& rt = o.AddComponent<RectTransform>();
        rt.anchorMin = l.anchorMin;
        rt.anchorMax = l.anchorMax;
        rt.pivot = l.pivot;
        rt.anchoredPosition = l.position;
        rt.sizeDelta = l.size;
        return o;
    }
    Image& MakeImage(const std::string& name, GameObject& parent, const Layout& l = {}) {
        return Element(name, parent, l).AddComponent<Image>();
    }
    Button& MakeButton(const std::string& name, GameObject& parent, const Layout& l = {}) {
        GameObject& o = Element(name, parent, l);
        o.AddComponent<Image>();
        return o.AddComponent<Button>();
    }
    static Layout At(float x, float y, float w = 100, float h = 100) {
        // Lower-left corner at (x, y) of the canvas, in canvas units.
        return {{0, 0}, {0, 0}, {0, 0}, {x, y}, {w, h}};
    }
};

}  // namespace sj::test
