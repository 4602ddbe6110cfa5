#pragma once
// Small moves the menu panels make on their scene objects: a child by its place, and a highlight
// carried over to sit centred on another element.
namespace sj {

class GameObject;

namespace menu {

// The index-th child of `parent`, or nullptr when it has fewer children.
GameObject* ChildAt(const GameObject& parent, int index);
// Moves `highlight` under `target`, centred on it (anchored at its middle, position 0, 0), keeping
// its size on the screen.
void CentreUnder(GameObject& highlight, GameObject& target);

}  // namespace menu
}  // namespace sj
