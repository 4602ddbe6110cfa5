/*
 * Fills the asset registry under the names scene data uses. Most entries are light: textures and
 * meshes are registered with a function that builds them on first use, while materials are made as
 * they are added and look up their texture by name at that moment. That lookup is why
 * RegisterGameContent has an order to keep.
 */
#include "game/content/content.h"

#include "game/content/icons.h"
#include "game/content/model_clips.h"
#include "game/content/model_list.h"
#include "game/content/palette.h"
#include "game/content/pictures.h"
#include "game/content/beach.h"
#include "game/content/skins.h"
#include "game/content/swamp.h"
#include "game/content/sounds.h"
#include "game/content/ui_clips.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/primitives.h"
#include "platform/render/render_assets.h"
#include "platform/render/texture.h"

namespace sj {
namespace {

void RegisterIcons() {
    const struct { const char* name; Icon icon; } icons[] = {
        {"heart", Icon::Heart}, {"clock", Icon::Clock}, {"coin", Icon::Coin},
        {"tooth", Icon::Tooth}, {"pause", Icon::Pause}, {"bolt", Icon::Bolt},
        {"lock", Icon::Lock},   {"tick", Icon::Tick},   {"cross", Icon::Cross},
        {"play", Icon::Play},   {"video", Icon::Video}, {"gear", Icon::Gear},
        {"star", Icon::Star},   {"gift", Icon::Gift},   {"eye", Icon::Eye},
        {"pin", Icon::Pin},
    };
    for (const auto& i : icons)
        AddAssetOnce<Texture>(i.name, [&] {
            // The inner lambda copies the icon because it runs on first use, when this function's
            // local table is gone.
            return Texture::OnFirstUse(i.name, [icon = i.icon] { return IconTexture(icon, 64); }, true);
        });
    // The hunting grounds' pictures for the environment panel.
    const struct { const char* name; Ground ground; } pictures[] = {{"picture beach", Ground::Beach}, {"picture swamp", Ground::Swamp}};
    for (const auto& p : pictures)
        AddAssetOnce<Texture>(p.name, [&] {
            // The ground is copied for the same reason; the picture is drawn at 496 x 152.
            return Texture::OnFirstUse(p.name, [ground = p.ground] { return GroundPicture(ground, 496, 152); }, true);
        });
}

void RegisterModels() {
    AddAssetOnce<Material>("Details", [] { return std::make_unique<Material>("Details"); });
    AddAssetOnce<Material>("Alligator Skin", [] {
        auto m = std::make_unique<Material>("Alligator Skin");
        // Looked up when the material is made, so "Scales" must already be registered.
        m->mainTexture = Assets::Find<Texture>("Scales");
        return m;
    });
    // The animal while invisible: a pale, see-through shimmer of itself.
    AddAssetOnce<Material>("Invisible", [] {
        // A separate material with the same scales, so that hiding the animal need not alter its
        // normal skin.
        auto m = std::make_unique<Material>("Invisible", MaterialShader::Transparent, Color{0.75f, 0.9f, 1.0f, 1.0f});
        m->SetFloat("_Transparency", 0.3f);
        m->mainTexture = Assets::Find<Texture>("Scales");
        return m;
    });
    // Scene pieces with their own colours: the showcase's ground and a coin to pick up.
    // Textures and meshes are built when a renderer first asks for them.
    AddAssetOnce<Mesh>("Beach", [] { return Mesh::OnFirstUse("Beach", BeachMesh); });
    AddAssetOnce<Mesh>("Swamp", [] { return Mesh::OnFirstUse("Swamp", SwampMesh); });
    AddAssetOnce<Mesh>("Coin", [] {
        return Mesh::OnFirstUse("Coin", [] {
            // A ten-sided disc of radius 0.32, given a quarter turn about x once built, so the
            // turn is part of the mesh and objects using it need no rotation of their own.
            return Moved(Cylinder(0.32f, 0.08f, 10, Palette::Hex(0xFFC53B)), {}, Quaternion::Euler(90, 0, 0));
        });
    });
    // The model's mesh name serves both as the asset name and as the key GameModelData builds
    // from; the inner lambda keeps its own copy for the later call.
    for (const GameModel& m : GameModels())
        AddAssetOnce<Mesh>(m.mesh, [&] { return Mesh::FromModelOnFirstUse(m.mesh, [name = m.mesh] { return GameModelData(name); }); });
}

}  // namespace

void RegisterGameContent() {
    // Must come first: the materials made in RegisterModels take "Scales" from these assets.
    RegisterRenderAssets();
    RegisterIcons();
    RegisterModels();
    RegisterSkins();
    RegisterSounds();
    RegisterModelClips();
    RegisterUiClips();
}

}  // namespace sj
