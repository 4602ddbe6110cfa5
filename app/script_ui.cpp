#include "app/script_ui.h"

#include "app/script.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/ui_script.h"

namespace sj {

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

bool DoInput(Engine& engine, const ScriptCommand& c, std::string& failure) {
    const std::string& v = c.verb;
    if (v == "axis") {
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
    if (!ok) failure = v + " " + c.words[0] + ": " + failure;
    return ok;
}

}  // namespace sj
