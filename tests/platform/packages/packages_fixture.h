#pragma once
// Shared by the package tests: an engine with input and UI on the virtual 1280x720 screen, run
// in frames of an exactly representable length so that times add up without rounding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/packages/packages.h"
#include "platform/ui/ui.h"
#include "tests/support/engine_test.h"

namespace sj::test {

class PackagesTest : public EngineTest {
protected:
    PackagesTest() : EngineTest(0.125) {
        Input::Reset();
        engine().AddSystem(std::make_unique<InputSystem>());
        ui = &UiSystem::Of(engine());
    }
    ~PackagesTest() override { Input::Reset(); }

    GameObject& Canvas() {
        if (!canvas) canvas = &GameObject::Create("Canvas");
        if (!canvas->GetComponent<sj::Canvas>()) canvas->AddComponent<sj::Canvas>();
        return *canvas;
    }
    // An element with its lower-left corner at (x, y) of the screen.
    GameObject& Element(const std::string& name, float x, float y, float w, float h) {
        GameObject& o = GameObject::Create(name);
        o.transform().SetParent(&Canvas().transform(), false);
        RectTransform& rt = o.AddComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
        rt.anchoredPosition = {x, y};
        rt.sizeDelta = {w, h};
        o.AddComponent<Image>();
        return o;
    }

    UiSystem* ui = nullptr;
    GameObject* canvas = nullptr;
};

}  // namespace sj::test
