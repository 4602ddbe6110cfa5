#pragma once
// AnimatorController: the asset behind an Animator's state machine. Its parts are plain records,
// registered with the registry, so a scene can describe one inline (Animator.controllerData):
//
//   { "parameters": [ { "name": "run", "type": "Bool" }, { "name": "dead", "type": "Trigger" } ],
//     "states": [ { "name": "idle", "motion": {"asset": "model/idle"} },
//                 { "name": "run", "motion": {"asset": "model/run"}, "speedParameter": "speed" } ],
//     "transitions": [ { "from": "idle", "to": "run", "duration": 0.2,
//                        "conditions": [ { "mode": "If", "parameter": "run" } ] },
//                      { "from": "Any State", "to": "dead",
//                        "conditions": [ { "mode": "If", "parameter": "dead" } ] } ],
//     "defaultState": "idle" }
#include <string>
#include <vector>

#include "platform/anim/animation_clip.h"
#include "platform/core/object.h"

namespace sj {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

// If / IfNot: a bool is true / false, or a trigger is set (If only). The rest compare a float or
// an int with the threshold.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0;
};

struct AnimatorState {
    std::string name;
    Ref<AnimationClip> motion;   // none: the state holds the pose still
    float speed = 1;
    std::string speedParameter;  // a float parameter multiplying speed, when named
    bool loop = true;            // otherwise the clip plays once and holds its last frame
};

inline constexpr const char* kAnyState = "Any State";

struct AnimatorTransition {
    std::string from;  // a state's name, or "Any State"
    std::string to;
    std::vector<AnimatorCondition> conditions;  // all must hold
    float duration = 0.25f;                     // cross-fade seconds
    bool hasExitTime = false;                   // also wait for the state's normalized time
    float exitTime = 1;
};

struct AnimatorControllerData {
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;  // the first state when empty
};

class AnimatorController : public Object {
public:
    explicit AnimatorController(std::string name, AnimatorControllerData data = {});
    std::string name;
    AnimatorControllerData data;
    std::string DebugName() const override { return name + " (AnimatorController)"; }
};

// What is wrong with a state machine (unknown states or parameters, a condition that does not
// fit its parameter); empty when it is sound.
std::vector<std::string> CheckController(const AnimatorControllerData& data);

}  // namespace sj
