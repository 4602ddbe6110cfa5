/*
 * Carries out one parsed script command as player input or a UI action, and reads back what an
 * object shows. DoInput hands axis, key, pointer and touch commands to Input; other verbs find
 * their object through FindByPath and act on it through the Ui helpers. A false result comes with
 * the reason in `failure`. Nothing is stored here between calls.
 */
#include "app/script_ui.h"

#include "app/script.h"
#include <algorithm>

#include "platform/anim/animation.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/input/input.h"
#include "platform/ui/ui_script.h"

namespace sj {

// Matches the part before the first slash against the root names and leaves the rest to
// Transform::Find: "/Canvas/HUD/Pause" splits into "Canvas" and "HUD/Pause". When several roots
// share a name, the search goes on to the next if the tail is not found under one. "" and "/" give
// null.
GameObject* FindByPath(const Engine& engine, const std::string& path) {
    std::string rest = path.starts_with('/') ? path.substr(1) : path;
    if (rest.empty()) return nullptr;
    const auto slash = rest.find('/');
    const std::string head = rest.substr(0, slash);
    const std::string tail = slash == std::string::npos ? "" : rest.substr(slash + 1);
    for (GameObject* root : engine.roots()) {
        if (root->name() != head) continue;
        if (tail.empty()) return root;
        if (Transform* t = root->transform().Find(tail)) return &t->gameObject();
    }
    return nullptr;
}

bool ReadText(const GameObject& o, std::string& text) { return UiReadText(o, text); }

bool ReadInteractable(const GameObject& o, bool& interactable) { return UiReadInteractable(o, interactable); }

bool ReadShownClip(const GameObject& o, std::string& clip) {
    Animation* animation = o.GetComponentInChildren<Animation>(true);
    if (!animation) return false;
    // Cleared first, so true with "" means there is an animation but no clip at full weight.
    clip.clear();
    // Null clip slots are skipped. A weight of 0.9995 counts as full, 0.99 does not; if several
    // clips pass, the last one in the list wins.
    for (const Ref<AnimationClip>& c : animation->clips)
        if (const AnimationState* s = c ? animation->GetState(c->name) : nullptr; s && s->enabled && s->weight >= 0.999f)
            clip = c->name;
    return true;
}

namespace {

// An axis of the input manager, or one that an on-screen control of the scene feeds (its
// "...AxisName" fields: a joystick's run axis has no keys of its own).
bool AxisDefined(const Engine& engine, const std::string& name) {
    const auto& axes = Input::axes();
    if (std::any_of(axes.begin(), axes.end(), [&](const InputAxis& a) { return a.name == name; })) return true;
    // The kind test has to stay ahead of the cast, which reads the field's memory as a
    // std::string.
    for (GameObject* root : engine.roots())
        for (Component* c : root->GetComponentsInChildren<Component>(true))
            for (const FieldInfo* f : c->Type().AllFields())
                if (f->type->kind == ValueKind::String && f->name.ends_with("AxisName") &&
                    *static_cast<const std::string*>(f->address(c)) == name)
                    return true;
    return false;
}

}  // namespace

// Words are indexed unchecked, so the command must already carry the arguments its verb needs.
bool DoInput(Engine& engine, const ScriptCommand& c, std::string& failure) {
    const std::string& v = c.verb;
    if (v == "axis") {
        if (!AxisDefined(engine, c.words[0])) {
            failure = "axis: no control or input defines an axis \"" + c.words[0] + "\"";
            return false;
        }
        if (!Input::SetVirtualAxis(c.words[0], c.value)) {
            failure = "axis " + c.words[0] + ": not a usable value";
            return false;
        }
        return true;
    }
    if (v == "key") {
        if (!Input::InjectKey(c.words[0], c.words[1] == "down")) {
            failure = "key: unknown key \"" + c.words[0] + "\"";
            return false;
        }
        return true;
    }
    if (v == "pointer") {
        // Any word but "down" and "up" counts as a move; for touch below, the fallback is a lift
        // instead.
        const PointerPhase phase = c.words[0] == "down" ? PointerPhase::Down
                                   : c.words[0] == "up" ? PointerPhase::Up
                                                        : PointerPhase::Move;
        Input::InjectPointer(phase, {std::stof(c.words[1]), std::stof(c.words[2])});
        return true;
    }
    if (v == "touch") {
        const PointerPhase phase = c.words[0] == "down" ? PointerPhase::Down
                                   : c.words[0] == "move" ? PointerPhase::Move
                                                          : PointerPhase::Up;
        if (!Input::InjectFinger(phase, c.finger, {c.x, c.y})) {
            failure = "touch " + c.words[0] + " " + c.words[1] + ": that finger is not down";
            return false;
        }
        return true;
    }
    // From here on the first word is an object path, so a missing object is reported before an
    // unknown verb.
    GameObject* o = FindByPath(engine, c.words[0]);
    if (!o) {
        failure = v + ": no object at " + c.words[0];
        return false;
    }
    bool ok = false;
    if (v == "press") ok = UiPress(*o, failure);
    else if (v == "hold") ok = UiHold(*o, failure);
    else if (v == "release") ok = UiRelease(*o, failure);
    else if (v == "slider") ok = UiSetSlider(*o, c.value, failure);
    else failure = "unknown command " + v;
    // Puts the command before the reason, as in "foo /A: unknown command foo".
    if (!ok) failure = v + " " + c.words[0] + ": " + failure;
    return ok;
}

}  // namespace sj
