/*
 * Registers the built-in materials, textures and meshes under fixed names. Each goes through
 * AddAssetOnce, which calls the maker before it returns, and only when the name is still free.
 * Materials are built on the spot, while textures and meshes are registered together with the
 * function that will generate them.
 */
#include "platform/render/render_assets.h"

#include <functional>

#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/primitives.h"
#include "platform/render/procedural_textures.h"
#include "platform/render/sky.h"
#include "platform/render/texture.h"

namespace sj {

void RegisterRenderAssets() {
    AddAssetOnce<Material>("Default-Material", [] { return std::make_unique<Material>("Default-Material"); });
    AddAssetOnce<Material>("Unlit", [] { return std::make_unique<Material>("Unlit", MaterialShader::Unlit); });
    for (const NamedSky& s : SkyPresets()) {
        const std::string name = "Sky " + s.name;
        // Capturing by reference is enough here: the lambda runs inside this call or not at all,
        // so name and s outlive it. The preset "Day" is registered as "Sky Day".
        AddAssetOnce<Material>(name, [&] { return Material::Sky(name, s.sky); });
    }

    struct Pic { const char* name; std::function<Bitmap()> make; bool smooth; };
    const Pic pictures[] = {
        {"Scales", [] { return ScalesTexture(128, 8, Color::white(), Color{0.72f, 0.76f, 0.68f}); }, true},
        {"Stripes", [] { return StripesTexture(128, 6, Color::white(), Color{0.55f, 0.5f, 0.35f}); }, true},
        {"Spots", [] { return SpotsTexture(128, 1, Color::white(), Color{0.35f, 0.3f, 0.25f}); }, true},
        {"Checker", [] { return CheckerTexture(64, 8, Color::white(), Color::gray()); }, false},
    };
    for (const Pic& p : pictures)
        AddAssetOnce<Texture>(p.name, [&] { return Texture::OnFirstUse(p.name, p.make, p.smooth); });

    // Pictures and meshes are made when a renderer first asks for them: a headless run never does.
    const Color white = Color::white();
    // The generators capture white by value because they are handed on to Mesh::OnFirstUse and can
    // run after this function, and its local colour, are gone.
    const struct { const char* name; std::function<MeshData()> make; } primitives[] = {
        {"Cube", [=] { return Box({1, 1, 1}, white); }},
        {"Sphere", [=] { return Sphere(0.5f, 10, 7, white); }},
        {"Capsule", [=] { return Capsule(0.5f, 2, 10, 6, white); }},
        {"Cylinder", [=] { return Cylinder(0.5f, 2, 10, white); }},
        {"Cone", [=] { return Cone(0.5f, 1, 10, white); }},
        {"Plane", [=] { return Plane(10, 10, 10, 10, white); }},
    };
    for (const auto& p : primitives) AddAssetOnce<Mesh>(p.name, [&] { return Mesh::OnFirstUse(p.name, p.make); });
}

}  // namespace sj
