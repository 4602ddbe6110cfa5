#pragma once
// Shared by the core tests: an engine driven at a fixed 50 frames per second, and a behaviour
// that writes down every callback it gets.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/class_wide.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "tests/support/engine_test.h"

namespace sj::test {

inline std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

class Recorder : public Behaviour {
public:
    std::string id;  // defaults to the object's name
    int updates = 0, fixedUpdates = 0, lateUpdates = 0;
    void Note(const std::string& what) { Events().push_back((id.empty() ? gameObject().name() : id) + "." + what); }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { ++fixedUpdates; }
    void Update() override {
        ++updates;
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { ++lateUpdates; }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    std::function<void(Recorder&)> onUpdate;
};

// Frames of 0.02 s: one fixed step a frame.
class CoreTest : public EngineTest {
protected:
    void SetUp() override { Events().clear(); }
    Recorder& Make(const std::string& id, GameObject* parent = nullptr) {
        GameObject& o = GameObject::Create(id);
        if (parent) o.transform().SetParent(&parent->transform());
        return o.AddComponent<Recorder>();
    }
};

}  // namespace sj::test
