/*
 * Puts the saved skin texture on one material of the animal, when it awakes and again whenever
 * Apply is called; an empty list or a missing renderer or material leaves the look unchanged.
 */
#include "game/player/skin_applier.h"

#include <algorithm>
#include <string>

#include "game/common/pref_keys.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/prefs/prefs.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"

namespace sj {

static const bool registered = RegisterComponent<SkinApplier>("SkinApplier", [](auto& t) {
    t.Field("animalIndex", &SkinApplier::animalIndex);
    t.Field("Rend", &SkinApplier::Rend);
    t.Field("matIndx", &SkinApplier::matIndx);
    t.Field("list", &SkinApplier::list);
    t.Op("Apply", &SkinApplier::Apply);
});

void SkinApplier::Awake() { Apply(); }

void SkinApplier::Apply() {
    if (list.empty()) return;
    Renderer* renderer = Rend ? Rend.get() : gameObject().GetComponentInChildren<Renderer>(true);
    Material* material = renderer ? renderer->materialAt(matIndx) : nullptr;
    if (!material) return;
    const std::string key = keys::Materials(animalIndex);
    // An absent key reads as 0, the first skin. With five skins a saved 7 becomes 4 and -1 becomes
    // 0, while the pref keeps its value. The empty-list return above keeps the upper bound from
    // being -1, which std::clamp does not allow.
    const int saved = Prefs::GetInt(key, 0);
    // A saved colour beyond this animal's skins (an older save) wears the nearest one there is.
    const int colour = std::clamp(saved, 0, static_cast<int>(list.size()) - 1);
    if (colour != saved)
        Log::Warning("Saved " + key + " " + std::to_string(saved) + " is out of range; using " + std::to_string(colour));
    material->mainTexture = list[colour];
}

}  // namespace sj
