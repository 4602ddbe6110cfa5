#pragma once
// An engine with the input system, driven at 10 frames a second so that axis smoothing moves in
// round steps (sensitivity 3 = 0.3 a frame), and a behaviour that reads input in its Update.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "tests/support/engine_test.h"

namespace sj::test {

class Reader : public Behaviour {
public:
    std::function<void()> onUpdate;
    void Update() override {
        if (onUpdate) onUpdate();
    }
};

class InputTest : public EngineTest {
protected:
    InputTest() : EngineTest(0.1) { engine().AddSystem(std::make_unique<InputSystem>()); }
    // Calls `read` in every Update of the next n frames.
    void Watch(std::function<void()> read) {
        GameObject::Create("reader").AddComponent<Reader>().onUpdate = std::move(read);
    }
};

}  // namespace sj::test
