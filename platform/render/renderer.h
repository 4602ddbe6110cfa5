#pragma once
// Renderer: what mesh renderers and skinned mesh renderers share: a list of materials (one per
// sub-mesh), a sorting order among transparent things, and whether it casts shadows.
// sharedMaterial is the material as listed, shared with every renderer that lists it;
// material() gives this renderer its own copy on first use, so that changing it (fading one
// obstacle) changes nothing else.
#include <memory>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/render/material.h"

namespace sj {

class Renderer : public Behaviour {
public:
    std::vector<Ref<Material>> sharedMaterials;
    int sortingOrder = 0;
    bool castShadows = true;

    Material* sharedMaterial() const;
    void SetSharedMaterial(Material* material);
    Material* material();                  // this renderer's own first material
    Material* materialAt(int index);       // this renderer's own material at a slot; null if none
    std::vector<Material*> materials();    // all of them, each its own

private:
    std::vector<std::unique_ptr<Material>> instances_;
};

}  // namespace sj
