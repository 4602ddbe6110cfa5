/*
 * Registers the state machine's records under their field names and checks a described machine for
 * mistakes. Registration runs during static initialisation, through the initialiser of a constant.
 * CheckController does not depend on it: it resolves the names in the data, changes nothing and
 * returns its findings as text, which Animator logs when it binds a controller.
 */
#include "platform/anim/animator_controller.h"

#include "platform/core/registry.h"

namespace sj {
namespace {

// The lambda is called on the spot; the bool it yields serves just to make the registrations run.
const bool registered = [] {
    // The numbers follow the order of the enumerators in the header, so reordering or inserting
    // there means changing them here too.
    RegisterEnum<AnimatorParameterType>("AnimatorParameterType", {{"Float", 0}, {"Int", 1}, {"Bool", 2}, {"Trigger", 3}});
    RegisterEnum<AnimatorConditionMode>(
        "AnimatorConditionMode",
        {{"If", 0}, {"IfNot", 1}, {"Greater", 2}, {"Less", 3}, {"Equals", 4}, {"NotEqual", 5}});
    RegisterRecord<AnimatorParameter>("AnimatorParameter", [](auto& r) {
        r.Field("name", &AnimatorParameter::name);
        r.Field("type", &AnimatorParameter::type);
        r.Field("defaultFloat", &AnimatorParameter::defaultFloat);
        r.Field("defaultInt", &AnimatorParameter::defaultInt);
        r.Field("defaultBool", &AnimatorParameter::defaultBool);
    });
    RegisterRecord<AnimatorCondition>("AnimatorCondition", [](auto& r) {
        r.Field("mode", &AnimatorCondition::mode);
        r.Field("parameter", &AnimatorCondition::parameter);
        r.Field("threshold", &AnimatorCondition::threshold);
    });
    RegisterRecord<AnimatorState>("AnimatorState", [](auto& r) {
        r.Field("name", &AnimatorState::name);
        r.Field("motion", &AnimatorState::motion);
        r.Field("speed", &AnimatorState::speed);
        r.Field("speedParameter", &AnimatorState::speedParameter);
        r.Field("loop", &AnimatorState::loop);
    });
    RegisterRecord<AnimatorTransition>("AnimatorTransition", [](auto& r) {
        r.Field("from", &AnimatorTransition::from);
        r.Field("to", &AnimatorTransition::to);
        r.Field("conditions", &AnimatorTransition::conditions);
        r.Field("duration", &AnimatorTransition::duration);
        r.Field("hasExitTime", &AnimatorTransition::hasExitTime);
        r.Field("exitTime", &AnimatorTransition::exitTime);
    });
    RegisterRecord<AnimatorControllerData>("AnimatorControllerData", [](auto& r) {
        r.Field("parameters", &AnimatorControllerData::parameters);
        r.Field("states", &AnimatorControllerData::states);
        r.Field("transitions", &AnimatorControllerData::transitions);
        r.Field("defaultState", &AnimatorControllerData::defaultState);
    });
    return true;
}();

// Returns the first parameter of that name, or null. The pointer goes into d.parameters and lasts
// only while that list is unchanged.
const AnimatorParameter* FindParameter(const AnimatorControllerData& d, const std::string& name) {
    for (const AnimatorParameter& p : d.parameters)
        if (p.name == name) return &p;
    return nullptr;
}

bool HasState(const AnimatorControllerData& d, const std::string& name) {
    for (const AnimatorState& s : d.states)
        if (s.name == name) return true;
    return false;
}

}  // namespace

AnimatorController::AnimatorController(std::string n, AnimatorControllerData d) : name(std::move(n)), data(std::move(d)) {}

// Carries on after a problem, so one call can report several. An empty default state passes
// because Animator::Bind then takes the first state. Two transitions between the same states can
// yield the same text twice; Animator logs it once.
std::vector<std::string> CheckController(const AnimatorControllerData& d) {
    using Type = AnimatorParameterType;
    using Mode = AnimatorConditionMode;
    std::vector<std::string> problems;
    if (!d.defaultState.empty() && !HasState(d, d.defaultState))
        problems.push_back("default state \"" + d.defaultState + "\" is not a state");
    for (const AnimatorState& s : d.states)
        if (!s.speedParameter.empty()) {
            // A speed parameter of another type is reported because Animator::StateSpeed passes
            // over it and keeps a multiplier of 1.
            const AnimatorParameter* p = FindParameter(d, s.speedParameter);
            if (!p || p->type != Type::Float)
                problems.push_back("state \"" + s.name + "\": speed parameter \"" + s.speedParameter + "\" is not a float parameter");
        }
    for (const AnimatorTransition& t : d.transitions) {
        const std::string what = "transition " + t.from + " -> " + t.to;
        // kAnyState is exempt only as a source. The comparison is between a std::string and a C
        // string, so it goes by characters, not by pointer.
        if (t.from != kAnyState && !HasState(d, t.from)) problems.push_back(what + ": no state \"" + t.from + "\"");
        if (!HasState(d, t.to)) problems.push_back(what + ": no state \"" + t.to + "\"");
        for (const AnimatorCondition& c : t.conditions) {
            const AnimatorParameter* p = FindParameter(d, c.parameter);
            if (!p) {
                problems.push_back(what + ": no parameter \"" + c.parameter + "\"");
                // The type test below reads p, so an unknown parameter must end this turn of the
                // loop here.
                continue;
            }
            // The pairs follow what Animator::Holds reads: the bool for If and IfNot, the int for
            // Equals and NotEqual, a number of either type for Greater and Less. Equals on a float
            // is therefore reported, and so is IfNot on a trigger.
            const bool fits = (c.mode == Mode::If && (p->type == Type::Bool || p->type == Type::Trigger)) ||
                              (c.mode == Mode::IfNot && p->type == Type::Bool) ||
                              ((c.mode == Mode::Greater || c.mode == Mode::Less) &&
                               (p->type == Type::Float || p->type == Type::Int)) ||
                              ((c.mode == Mode::Equals || c.mode == Mode::NotEqual) && p->type == Type::Int);
            if (!fits) problems.push_back(what + ": condition on \"" + c.parameter + "\" does not fit its type");
        }
    }
    return problems;
}

}  // namespace sj
