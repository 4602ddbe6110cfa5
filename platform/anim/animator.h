#pragma once
// Animator: an animation state machine on a part hierarchy. Its controller (an asset, or one
// described inline in the scene) gives the parameters, the states with their clips and the
// transitions between them. Each animation step the first transition whose conditions hold
// fires (any-state transitions first, never into the state already playing), cross-fades to
// its state and consumes the triggers it tested. SetBool on a trigger sets (fires) or resets it.
// Names that are not parameters of the controller log once and do nothing.
#include <set>
#include <string>
#include <vector>

#include "platform/anim/animator_controller.h"
#include "platform/anim/pose_writer.h"
#include "platform/core/behaviour.h"

namespace sj {

class Animator : public Behaviour {
public:
    Ref<AnimatorController> controller;
    AnimatorControllerData controllerData;  // used when no controller asset is given
    float speed = 1;                         // multiplies every state's speed

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name);
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name);
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name);
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);

    // The state playing (or being faded into); "" when the machine has no states.
    const std::string& currentState();
    bool IsInTransition() const { return previous_ >= 0; }
    float normalizedTime() const;  // of the current state

    void OnEnable() override;
    void OnDisable() override;
    // Fires a transition if one is due, moves the states on by dt game seconds and writes the
    // pose (the animation system).
    void Advance(float dt);

private:
    struct Value {
        AnimatorParameterType type;
        float f = 0;
        int i = 0;
        bool b = false;  // bools and triggers
    };
    const AnimatorControllerData& Data() const;
    void Bind();  // (again) when the controller changed
    Value* Param(const std::string& name, AnimatorParameterType type);
    bool Holds(const AnimatorTransition& t) const;
    void Enter(int state, float duration);
    float StateSpeed(int state) const;
    float ClipTime(int state, float time) const;
    int StateIndex(const std::string& name) const;

    Ref<AnimatorController> bound_;  // the controller the values were made for
    bool bindDone_ = false;
    std::vector<std::string> names_;
    std::vector<Value> values_;
    int current_ = -1, previous_ = -1;
    float currentTime_ = 0, previousTime_ = 0;
    float fade_ = 0, fadeDuration_ = 0;
    std::set<std::string> reported_;
    PoseWriter writer_;
};

}  // namespace sj
