#pragma once
// The skins an animal can wear: a renderer, the chosen slot and the materials to choose from.
#include <string>
#include <vector>

#include "platform/core/object.h"

namespace sj {

class Material;
class Renderer;

struct PlayerTextures {
    std::string name;
    Ref<Renderer> Rend;
    int matIndx = 0;
    std::vector<Ref<Material>> MatList;
};

}  // namespace sj
