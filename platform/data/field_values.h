#pragma once
// Inside the data module: component field values from scene data. One walk both checks them
// (before anything is built) and, given the made objects, writes them, so that what was checked
// is exactly what gets written.
#include <vector>

#include "platform/data/scene_tree.h"

namespace sj {
class Component;
class GameObject;
class TemplateStore;
}  // namespace sj

namespace sj::scenedata {

// Checks the field values of every component in the tree and notes the templates that
// {"template": ...} values name (in tree.templateRefs).
void CheckValues(Library& lib, Tree& tree, Problems& problems);

// The objects made for a tree: objects[i] for node i, components[i][k] for its k-th component.
struct Made {
    std::vector<GameObject*> objects;
    std::vector<std::vector<Component*>> components;
};

// Writes the field values (and enabled flags) into made objects. Template values come from `store`.
void WriteValues(const Tree& tree, const Made& made, const TemplateStore& store, Problems& problems);

}  // namespace sj::scenedata
