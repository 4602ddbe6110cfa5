#pragma once
// The game's models in one list: the mesh asset each one registers as, the template file that
// tools/model_templates writes for it, and the materials its sub-meshes take. Registration, the
// template tool and the tests all read this list; a new model is one line here.
#include <string>
#include <vector>

#include "platform/render/model_data.h"

namespace sj {

struct GameModel {
    std::string mesh;          // the mesh asset ("Alligator")
    std::string templateName;  // assets/templates/<templateName>.json
    std::string skin;          // sub-mesh 0's material
    bool creature = false;     // sub-mesh 1 (eyes, teeth, hooves) takes "Details"
    ModelData (*make)() = nullptr;
};

const std::vector<GameModel>& GameModels();
// The model behind one of the mesh names above, named after it (no parts for another name).
ModelData GameModelData(const std::string& mesh);

}  // namespace sj
