#pragma once
// The template files of the game's procedural models (the list in game/content/model_list.h),
// made from their ModelData: a root named after the template that carries the renderer, one
// child object per part at its rest pose (nested as the parts are), and the mesh and materials
// by their asset names. The committed
// files under assets/templates/ are this output; a test keeps them from drifting.
#include <string>
#include <vector>


namespace sj {

struct ModelTemplate {
    std::string name;                    // the template's name and file name (without .json)
    std::string mesh;                    // the mesh asset ("Alligator")
    std::vector<std::string> materials;  // material assets, one per sub-mesh
};

// Every model template, sorted by name.
std::vector<ModelTemplate> ModelTemplates();
// The file text of one template (sorted keys, laid out as tools/scene_format/scene_format.h
// says), its model the one the game registers under entry.mesh.
std::string ModelTemplateJson(const ModelTemplate& entry);

}  // namespace sj
