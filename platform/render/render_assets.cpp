#include "platform/render/render_assets.h"

#include <functional>

#include "platform/data/assets.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/models.h"
#include "platform/render/primitives.h"
#include "platform/render/palette.h"
#include "platform/render/procedural_textures.h"
#include "platform/render/showcase.h"
#include "platform/render/sky.h"
#include "platform/render/texture.h"

namespace sj {
namespace {

template <class T>
T* AddOnce(const std::string& name, const std::function<std::unique_ptr<T>()>& make) {
    if (T* existing = Assets::Find<T>(name)) return existing;
    return Assets::Add<T>(name, make());
}

}  // namespace

ModelData RenderAssetModel(const std::string& name) {
    auto numbered = [&](const std::string& prefix, uint32_t& n) {
        if (name.rfind(prefix, 0) != 0 || name.size() != prefix.size() + 1) return false;
        const char c = name.back();
        if (c < '0' || c > '9') return false;
        n = static_cast<uint32_t>(c - '0');
        return true;
    };
    uint32_t n = 0;
    if (name == "Alligator") return AlligatorModel();
    if (name == "Deer") return DeerModel();
    if (name == "Boar") return BoarModel();
    if (name == "Boat") return BoatModel();
    if (name == "Hut") return HutModel();
    if (name == "Bush") return BushModel(1);
    if (name == "Jetty") return JettyModel(12);
    if (numbered("Person ", n) && n < 4) return PersonModel(PersonLookFromSeed(n));
    if (numbered("Palm ", n) && n < 3) return PalmModel(n);
    if (numbered("Rock ", n) && n < 3) return RockModel(n);
    return {};
}

void RegisterRenderAssets() {
    AddOnce<Material>("Default-Material", [] { return std::make_unique<Material>("Default-Material"); });
    AddOnce<Material>("Unlit", [] { return std::make_unique<Material>("Unlit", MaterialShader::Unlit); });
    AddOnce<Material>("Details", [] { return std::make_unique<Material>("Details"); });
    for (const NamedSky& s : SkyPresets()) {
        const std::string name = "Sky " + s.name;
        AddOnce<Material>(name, [&] { return Material::Sky(name, s.sky); });
    }

    struct Pic { const char* name; std::function<Bitmap()> make; bool smooth; };
    const Pic pictures[] = {
        {"Scales", [] { return ScalesTexture(128, 8, Color::white(), Color{0.72f, 0.76f, 0.68f}); }, true},
        {"Stripes", [] { return StripesTexture(128, 6, Color::white(), Color{0.55f, 0.5f, 0.35f}); }, true},
        {"Spots", [] { return SpotsTexture(128, 1, Color::white(), Color{0.35f, 0.3f, 0.25f}); }, true},
        {"Checker", [] { return CheckerTexture(64, 8, Color::white(), Color::gray()); }, false},
        {"heart", [] { return IconTexture(Icon::Heart, 64); }, true},
        {"clock", [] { return IconTexture(Icon::Clock, 64); }, true},
        {"coin", [] { return IconTexture(Icon::Coin, 64); }, true},
        {"tooth", [] { return IconTexture(Icon::Tooth, 64); }, true},
        {"pause", [] { return IconTexture(Icon::Pause, 64); }, true},
        {"bolt", [] { return IconTexture(Icon::Bolt, 64); }, true},
    };
    for (const Pic& p : pictures)
        AddOnce<Texture>(p.name, [&] { return std::make_unique<Texture>(p.name, p.make(), p.smooth); });
    AddOnce<Material>("Alligator Skin", [] {
        auto m = std::make_unique<Material>("Alligator Skin");
        m->mainTexture = Assets::Find<Texture>("Scales");
        return m;
    });

    const Color white = Color::white();
    const struct { const char* name; std::function<MeshData()> make; } primitives[] = {
        {"Cube", [&] { return Box({1, 1, 1}, white); }},
        {"Sphere", [&] { return Sphere(0.5f, 10, 7, white); }},
        {"Capsule", [&] { return Capsule(0.5f, 2, 10, 6, white); }},
        {"Cylinder", [&] { return Cylinder(0.5f, 2, 10, white); }},
        {"Cone", [&] { return Cone(0.5f, 1, 10, white); }},
        {"Plane", [&] { return Plane(10, 10, 10, 10, white); }},
        // Scene pieces with their own colours: the showcase's ground and a coin to pick up.
        {"Beach", [] { return BeachMesh(); }},
        {"Coin", [] { return Moved(Cylinder(0.32f, 0.08f, 10, Palette::Hex(0xFFC53B)), {}, Quaternion::Euler(90, 0, 0)); }},
    };
    for (const auto& p : primitives) AddOnce<Mesh>(p.name, [&] { return std::make_unique<Mesh>(p.name, p.make()); });
    for (const char* name : {"Alligator", "Deer", "Boar", "Person 0", "Person 1", "Person 2", "Person 3", "Boat", "Palm 0",
                             "Palm 1", "Palm 2", "Hut", "Rock 0", "Rock 1", "Rock 2", "Bush", "Jetty"}) {
        AddOnce<Mesh>(name, [&] {
            ModelData model = RenderAssetModel(name);
            model.name = name;
            return Mesh::FromModel(model);
        });
    }
}

}  // namespace sj
