#pragma once
// What scripted play does through the screen and the input, as a player would.
#include <string>

namespace sj {

class Engine;
class GameObject;
struct ScriptCommand;

// An object by its path from a root ("/Canvas/HUD/Pause" or "Canvas/HUD/Pause"), active or not.
GameObject* FindByPath(const Engine& engine, const std::string& path);
bool ReadText(const GameObject& o, std::string& text);
bool ReadInteractable(const GameObject& o, bool& interactable);
// The clip the object's animation (its own, else the first in its children) shows at full
// weight: "" while it blends; false when it has no animation.
bool ReadShownClip(const GameObject& o, std::string& clip);
// press, hold, release, axis, key, touch, slider.
bool DoInput(Engine& engine, const ScriptCommand& c, std::string& failure);

}  // namespace sj
