#pragma once
// What scripted play does on the screen, as a player's finger would. Each acts at once, between
// frames, through the normal pointer routing; on failure it returns false with the reason
// (paths written "/Canvas/HUD/Pause").
//   press   clicks the centre of an active, interactable button; if something else would take
//           the touch there, it fails naming that cover.
//   hold    puts a finger down on the centre of an object (pointer down), release lifts it
//           there (pointer up; a click too if it is still over the object, as with a finger).
//   slider  checks that a finger reaches the slider at that value's place, then sets the value
//           exactly (clamped), notifying onValueChanged.
// Keys and axes go through Input: Input::InjectKey(name, down) (false: unknown key) takes effect
// in the next frame; Input::SetVirtualAxis(name, value) at once.
#include <string>

namespace sj {

class GameObject;

bool UiPress(GameObject& button, std::string& failure);
// Whether a press would reach the button now (what UiPress checks first), without pressing it.
bool UiCanPress(GameObject& button, std::string& failure);
bool UiHold(GameObject& target, std::string& failure);
bool UiRelease(GameObject& target, std::string& failure);
bool UiSetSlider(GameObject& slider, float value, std::string& failure);

// Conditions: the Text on the object (else the first active one inside it); the effective
// interactable flag of its button or slider. False when there is none.
bool UiReadText(const GameObject& object, std::string& text);
bool UiReadInteractable(const GameObject& object, bool& interactable);

}  // namespace sj
