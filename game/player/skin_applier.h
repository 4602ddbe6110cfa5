#pragma once
// SkinApplier: dresses a player animal in the skin the shop saved for it ("Materials" + its
// index) when the animal comes to life in play.
#include <vector>

#include "platform/core/behaviour.h"

namespace sj {

class Renderer;
class Texture;

class SkinApplier : public Behaviour {
public:
    int animalIndex = 0;               // the shop's animal index of this animal
    Ref<Renderer> Rend;                // empty: the first renderer in this object or its children
    int matIndx = 0;                   // the renderer's material that wears the skin
    std::vector<Ref<Texture>> list;    // the skins, by colour number, as the shop lists them

    void Awake() override;
    void Apply();  // the saved skin onto the material again
};

}  // namespace sj
