/*
 * Names and registers the hide textures of two animals, four colours each. RegisterSkins takes its
 * names from AnimalSkinNames, so callers who list the names and the assets themselves agree. The
 * bitmaps are drawn later, on first use, by a callback that picks the animal's hide function with
 * the colour number that also ends the name.
 */
#include "game/content/skins.h"

#include <memory>

#include "platform/render/procedural_textures.h"
#include "platform/render/render_assets.h"
#include "platform/render/texture.h"

namespace sj {
namespace {

constexpr int kSize = 128;
// Goes with the switch cases below: a fifth colour without its own case would repeat colour 0.
constexpr int kSkins = 4;

// Light colours: the texture multiplies the model's own, so the darkest here still lets it show.
Bitmap AlligatorHide(int colour) {
    switch (colour) {
        case 1: return StripesTexture(kSize, 6, Color{0.95f, 1.0f, 0.8f}, Color{0.55f, 0.62f, 0.35f});
        case 2: return SpotsTexture(kSize, 21, Color{1.0f, 0.92f, 0.65f}, Color{0.6f, 0.45f, 0.2f});
        case 3: return ScalesTexture(kSize, 10, Color{0.55f, 0.6f, 0.7f}, Color{0.3f, 0.32f, 0.4f});
        default: return ScalesTexture(kSize, 8, Color::white(), Color{0.72f, 0.76f, 0.68f});
    }
}

Bitmap CrocodileHide(int colour) {
    switch (colour) {
        case 1: return SpotsTexture(kSize, 7, Color{1.0f, 0.95f, 0.8f}, Color{0.7f, 0.6f, 0.4f});
        case 2: return StripesTexture(kSize, 8, Color{1.0f, 0.8f, 0.75f}, Color{0.65f, 0.3f, 0.25f});
        case 3: return ScalesTexture(kSize, 6, Color{1.0f, 1.0f, 0.98f}, Color{0.9f, 0.88f, 0.85f});
        default: return ScalesTexture(kSize, 7, Color{0.9f, 0.95f, 0.85f}, Color{0.6f, 0.66f, 0.55f});
    }
}

const char* Prefix(int animal) {
    switch (animal) {
        case 0: return "Alligator Hide ";
        case 1: return "Crocodile Hide ";
        default: return nullptr;
    }
}

}  // namespace

std::vector<std::string> AnimalSkinNames(int animal) {
    std::vector<std::string> names;
    // An unknown animal has no prefix, so the list stays empty.
    if (const char* prefix = Prefix(animal))
        for (int c = 0; c < kSkins; ++c) names.push_back(prefix + std::to_string(c));
    return names;
}

void RegisterSkins() {
    for (int animal = 0; animal < 2; ++animal) {
        const std::vector<std::string> names = AnimalSkinNames(animal);
        for (int c = 0; c < static_cast<int>(names.size()); ++c)
            AddAssetOnce<Texture>(names[c], [&] {
                // The inner lambda copies animal and c because it runs on first use, when both
                // loops are over.
                return Texture::OnFirstUse(names[c], [animal, c] { return animal == 0 ? AlligatorHide(c) : CrocodileHide(c); });
            });
    }
}

}  // namespace sj
