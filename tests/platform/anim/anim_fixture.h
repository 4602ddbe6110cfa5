#pragma once
// Shared by the animation tests: an engine driven at 16 frames per second (exact in binary, so
// times add up without drift), a small rig and clips made in code.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animation.h"
#include "platform/anim/animation_clip.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "tests/support/engine_test.h"

namespace sj::test {

inline float XDegrees(const Transform& t) { return t.localEulerAngles().x; }

class AnimTest : public EngineTest {
protected:
    static constexpr double kFrame = 1.0 / 16;
    AnimTest() : EngineTest(kFrame) {}
    ~AnimTest() override { StopEngine(); }  // the clips outlive the engine's objects
    void TearDown() override { Time::SetTimeScale(1); }

    // root / Head / Jaw, with the jaw at a rest position of its own.
    GameObject& Rig(const std::string& name = "rig") {
        GameObject& root = GameObject::Create(name);
        GameObject& head = GameObject::Create("Head");
        head.transform().SetParent(&root.transform(), false);
        GameObject& jaw = GameObject::Create("Jaw");
        jaw.transform().SetParent(&head.transform(), false);
        jaw.transform().SetLocalPosition({0, 0, 0.5f});
        return root;
    }
    Transform& Jaw(GameObject& rig) { return *rig.transform().Find("Head/Jaw"); }

    // The jaw's X angle from `from` to `to` degrees over `length` seconds.
    AnimationClip& JawClip(const std::string& name, float from, float to, float length = 1,
                           WrapMode wrap = WrapMode::Once) {
        auto c = std::make_unique<AnimationClip>(name, length, wrap);
        c->Rotation("Head/Jaw", 0, Vector3{from, 0, 0}).Rotation("Head/Jaw", length, Vector3{to, 0, 0});
        clips_.push_back(std::move(c));
        return *clips_.back();
    }

    Animation& Animated(GameObject& rig, std::initializer_list<AnimationClip*> list) {
        Animation& a = rig.AddComponent<Animation>();
        for (AnimationClip* c : list) a.clips.push_back(c);
        return a;
    }

    std::vector<std::unique_ptr<AnimationClip>> clips_;
};

}  // namespace sj::test
