/*
 * Holds a renderer's material list and makes private copies on request. A copy replaces the shared
 * material in its slot, so sharedMaterial() and drawing see the copy from then on.
 */
#include "platform/render/renderer.h"

#include <algorithm>

#include "platform/core/game_object.h"

namespace sj {

static const bool registered = RegisterComponent<Renderer>("Renderer", [](auto& t) {
    t.Field("materials", &Renderer::sharedMaterials);
    t.Field("sortingOrder", &Renderer::sortingOrder);
    t.Field("castShadows", &Renderer::castShadows);
});

Material* Renderer::sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials[0].get(); }

void Renderer::SetSharedMaterial(Material* material) {
    if (sharedMaterials.empty()) sharedMaterials.resize(1);
    sharedMaterials[0] = material;
}

Material* Renderer::material() { return materialAt(0); }

Material* Renderer::materialAt(int index) {
    if (index < 0 || index >= static_cast<int>(sharedMaterials.size())) return nullptr;
    Material* listed = sharedMaterials[index].get();
    if (!listed) return nullptr;
    // A slot that already holds one of this renderer's copies is returned as it is; otherwise each
    // call would clone again. Two slots listing the same material still end up with separate
    // copies.
    const bool own = std::any_of(instances_.begin(), instances_.end(), [&](const auto& m) { return m.get() == listed; });
    if (own) return listed;
    // instances_ owns the copies and keeps them until the renderer is destroyed, even after
    // SetSharedMaterial replaces one in the list.
    instances_.push_back(listed->Clone(listed->name() + " (Instance)"));
    sharedMaterials[index] = instances_.back().get();
    return instances_.back().get();
}

std::vector<Material*> Renderer::materials() {
    std::vector<Material*> out;
    for (int i = 0; i < static_cast<int>(sharedMaterials.size()); ++i) out.push_back(materialAt(i));
    return out;
}

}  // namespace sj
