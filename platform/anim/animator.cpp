/*
 * Runs a state machine over animation clips and blends the result into a part hierarchy. Parameter
 * values are set by name; Advance tests the transitions against them, enters a new state when one
 * fires, moves the clocks of the current state and of the one fading out, and hands up to two
 * weighted clips to the PoseWriter. Bind copies the controller's parameters into names_ and
 * values_, two lists with matching indexes, and the setters, getters, currentState and Advance go
 * through it first so that a swapped controller takes effect.
 */
#include "platform/anim/animator.h"

#include "platform/anim/animation_system.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace sj {
namespace {

const char* TypeName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Float: return "a float";
        case AnimatorParameterType::Int: return "an int";
        case AnimatorParameterType::Bool: return "a bool";
        case AnimatorParameterType::Trigger: return "a trigger";
    }
    return "?";
}

}  // namespace

static const bool registered = RegisterComponent<Animator>("Animator", [](auto& t) {
    t.Field("controller", &Animator::controller);
    t.Field("controllerData", &Animator::controllerData);
    t.Field("speed", &Animator::speed);
    t.Op("SetTrigger", &Animator::SetTrigger);
    t.Op("ResetTrigger", &Animator::ResetTrigger);
});

void Animator::OnEnable() { AnimationSystem::Of(gameObject().engine()).Add(*this); }
void Animator::OnDisable() { AnimationSystem::Of(gameObject().engine()).Remove(*this); }

const AnimatorControllerData& Animator::Data() const { return controller ? controller->data : controllerData; }

int Animator::StateIndex(const std::string& name) const {
    const auto& states = Data().states;
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

// Values start from the controller's defaults; a controller given later (or swapped) starts over.
void Animator::Bind() {
    // bindDone_ is needed for inline data: controller and bound_ are then both empty and would
    // compare equal before anything was set up. Only the Ref is compared, so editing the same
    // controller's data does not restart the machine.
    if (bindDone_ && bound_ == controller) return;
    bindDone_ = true;
    bound_ = controller;
    const AnimatorControllerData& d = Data();
    for (const std::string& problem : CheckController(d))
        if (reported_.insert(problem).second) Log::Warning("Animator on " + gameObject().Path() + ": " + problem);
    names_.clear();
    values_.clear();
    for (const AnimatorParameter& p : d.parameters) {
        names_.push_back(p.name);
        values_.push_back({p.type, p.defaultFloat, p.defaultInt, p.defaultBool});
    }
    const int first = StateIndex(d.defaultState);
    // An empty or unknown default falls back to the first state; -1 marks a machine with no
    // states, which Advance and normalizedTime test for before indexing.
    current_ = first >= 0 ? first : (d.states.empty() ? -1 : 0);
    previous_ = -1;
    currentTime_ = previousTime_ = 0;
}

// The pointer goes into values_, which Bind refills after a controller swap, so use it at once and
// don't keep it. Null means an unknown name or a wrong type; the setters then do nothing and the
// getters return false or 0.
Animator::Value* Animator::Param(const std::string& name, AnimatorParameterType type) {
    Bind();
    for (std::size_t i = 0; i < names_.size(); ++i) {
        if (names_[i] != name) continue;
        if (values_[i].type == type) return &values_[i];
        // A trigger is a bool that its transition consumes: setting it true fires it.
        if (type == AnimatorParameterType::Bool && values_[i].type == AnimatorParameterType::Trigger) return &values_[i];
        if (reported_.insert(name).second)
            Log::Warning("Animator on " + gameObject().Path() + ": parameter \"" + name + "\" is " +
                         TypeName(values_[i].type) + ", not " + TypeName(type));
        return nullptr;
    }
    if (reported_.insert(name).second)
        Log::Warning("Animator on " + gameObject().Path() + " has no parameter \"" + name + "\"");
    return nullptr;
}

void Animator::SetBool(const std::string& name, bool value) {
    if (Value* v = Param(name, AnimatorParameterType::Bool)) v->b = value;
}
bool Animator::GetBool(const std::string& name) {
    const Value* v = Param(name, AnimatorParameterType::Bool);
    return v && v->b;
}
void Animator::SetFloat(const std::string& name, float value) {
    if (Value* v = Param(name, AnimatorParameterType::Float)) v->f = value;
}
float Animator::GetFloat(const std::string& name) {
    const Value* v = Param(name, AnimatorParameterType::Float);
    return v ? v->f : 0;
}
void Animator::SetInteger(const std::string& name, int value) {
    if (Value* v = Param(name, AnimatorParameterType::Int)) v->i = value;
}
int Animator::GetInteger(const std::string& name) {
    const Value* v = Param(name, AnimatorParameterType::Int);
    return v ? v->i : 0;
}
void Animator::SetTrigger(const std::string& name) {
    if (Value* v = Param(name, AnimatorParameterType::Trigger)) v->b = true;
}
void Animator::ResetTrigger(const std::string& name) {
    if (Value* v = Param(name, AnimatorParameterType::Trigger)) v->b = false;
}

const std::string& Animator::currentState() {
    static const std::string none;
    Bind();
    return current_ >= 0 ? Data().states[static_cast<std::size_t>(current_)].name : none;
}

float Animator::normalizedTime() const {
    if (current_ < 0) return 0;
    const AnimatorState& s = Data().states[static_cast<std::size_t>(current_)];
    const float length = s.motion ? s.motion->length : 0;
    // The clock isn't wrapped, so a looping state counts past 1: 3 seconds into a 2 second clip
    // give 1.5. With no clip or a zero length the result is 1, so an exit time of 1 is met at
    // once.
    return length > 0 ? currentTime_ / length : 1;
}

bool Animator::Holds(const AnimatorTransition& t) const {
    using Mode = AnimatorConditionMode;
    if (t.hasExitTime && normalizedTime() < t.exitTime) return false;
    for (const AnimatorCondition& c : t.conditions) {
        const Value* v = nullptr;
        for (std::size_t i = 0; i < names_.size(); ++i)
            if (names_[i] == c.parameter) v = &values_[i];
        if (!v) return false;
        // Greater and Less see an int through its float value, while Equals and NotEqual compare
        // ints and cut off the threshold's fraction: 2.7 is tested as 2.
        const float number = v->type == AnimatorParameterType::Int ? static_cast<float>(v->i) : v->f;
        bool ok = false;
        switch (c.mode) {
            case Mode::If: ok = v->b; break;
            case Mode::IfNot: ok = !v->b; break;
            case Mode::Greater: ok = number > c.threshold; break;
            case Mode::Less: ok = number < c.threshold; break;
            case Mode::Equals: ok = v->i == static_cast<int>(c.threshold); break;
            case Mode::NotEqual: ok = v->i != static_cast<int>(c.threshold); break;
        }
        if (!ok) return false;
    }
    return true;
}

// Only one outgoing state is kept: entering another during a fade makes the state being faded in
// the outgoing one and drops the older. The old clock must be saved before currentTime_ is reset.
// A duration of 0 or less cuts straight over, so fadeDuration_ is above 0 whenever previous_ is
// set.
void Animator::Enter(int state, float duration) {
    if (duration > 0) {
        previous_ = current_;
        previousTime_ = currentTime_;
        fade_ = 0;
        fadeDuration_ = duration;
    } else {
        previous_ = -1;
    }
    current_ = state;
    currentTime_ = 0;
}

float Animator::StateSpeed(int state) const {
    const AnimatorState& s = Data().states[static_cast<std::size_t>(state)];
    float multiplier = 1;
    if (!s.speedParameter.empty())
        for (std::size_t i = 0; i < names_.size(); ++i)
            if (names_[i] == s.speedParameter && values_[i].type == AnimatorParameterType::Float) multiplier = values_[i].f;
    // The three factors multiply: a state speed of 1.5, a parameter of 2 and a component speed of
    // 0.5 give 1.5.
    return s.speed * multiplier * speed;
}

float Animator::ClipTime(int state, float time) const {
    const AnimatorState& s = Data().states[static_cast<std::size_t>(state)];
    if (!s.motion) return 0;
    return WrapClipTime(time, s.motion->length, s.loop ? WrapMode::Loop : WrapMode::ClampForever);
}

void Animator::Advance(float dt) {
    Bind();
    if (current_ < 0) return;
    const AnimatorControllerData& d = Data();
    const AnimatorTransition* fired = nullptr;
    const std::string& here = d.states[static_cast<std::size_t>(current_)].name;
    // Testing the target first keeps a transition to an unknown state from firing; Enter would
    // otherwise store -1 and StateSpeed would index with it.
    const auto due = [&](const AnimatorTransition& t) { return StateIndex(t.to) >= 0 && Holds(t); };
    // Skipping the current state matters while a bool stays true: the transition would otherwise
    // re-enter its state at each step and keep resetting its clock.
    for (const AnimatorTransition& t : d.transitions)
        if (t.from == kAnyState && t.to != here && due(t)) {
            fired = &t;
            break;
        }
    if (!fired)
        for (const AnimatorTransition& t : d.transitions)
            if (t.from == here && due(t)) {
                fired = &t;
                break;
            }
    if (fired) {
        // Only triggers tested by the transition that fired are cleared; the others stay set and
        // can fire one in a later step.
        for (const AnimatorCondition& c : fired->conditions)
            for (std::size_t i = 0; i < names_.size(); ++i)
                if (names_[i] == c.parameter && values_[i].type == AnimatorParameterType::Trigger) values_[i].b = false;
        Enter(StateIndex(fired->to), fired->duration);
    }

    currentTime_ += dt * StateSpeed(current_);
    float weight = 1;
    if (previous_ >= 0) {
        previousTime_ += dt * StateSpeed(previous_);
        // The fade runs on dt alone, not on the states' speeds. With a duration of 0.25 and steps
        // of 0.1 the weight goes 0.4, 0.8, then 1.2, which is cut to 1 and ends the fade.
        fade_ += dt;
        weight = fade_ / fadeDuration_;
        if (weight >= 1) previous_ = -1, weight = 1;
    }
    std::vector<PoseWriter::Layer> layers;
    // A state without a clip adds no layer. When it fades with one that has a clip, PoseWriter
    // fills its share from the rest pose; with no layers at all nothing is written and the pose
    // stays.
    const auto layer = [&](int state, float time, float w) {
        if (const AnimationClip* clip = d.states[static_cast<std::size_t>(state)].motion.get())
            layers.push_back({clip, ClipTime(state, time), w});
    };
    layer(current_, currentTime_, weight);
    if (previous_ >= 0) layer(previous_, previousTime_, 1 - weight);
    writer_.Write(transform(), layers);
}

}  // namespace sj
