/*
 * Reads the live scene through static lookups and copies it by value into a fresh RenderFrame,
 * keeping nothing here from one call to the next. BuildSceneFrame fills the view, sun, sky, fog
 * and ambient light first, then appends draw items, bones, water and particles, and the interface
 * last. Rigid and skinned renderers meet in AddRenderer, which turns materials into parameters
 * through ToMaterialParams. Meshes and textures become ids by way of the two functions in
 * FrameResources, so whatever those do for an asset happens while the frame is being built.
 */
#include "platform/render/scene_frame.h"

#include <algorithm>
#include <cstdlib>

#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/data/assets.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/quality_settings.h"
#include "platform/render/render_settings.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/render/water.h"
#include "platform/ui/ui_draw.h"

namespace sj {
namespace {

// A sky material put on a mesh draws as plain unlit. The return after the switch covers a value
// outside the enumerators.
ShaderKind KindOf(MaterialShader s) {
    switch (s) {
        case MaterialShader::Lit: return ShaderKind::Lit;
        case MaterialShader::Unlit:
        case MaterialShader::Sky: return ShaderKind::Unlit;
        case MaterialShader::Transparent: return ShaderKind::Transparent;
        case MaterialShader::Additive: return ShaderKind::Additive;
    }
    return ShaderKind::Lit;
}

// Appends one item per drawn sub-mesh, all sharing the same world matrix and bone range. A bone
// count of 0 marks a rigid mesh.
void AddRenderer(RenderFrame& f, const FrameResources& gpu, const Renderer& r, const Mesh& mesh, const Matrix4x4& world,
                 uint32_t boneOffset, uint32_t boneCount) {
    const MeshId id = gpu.mesh(mesh);
    if (!id.valid()) return;
    // One material a sub-mesh; a sub-mesh without one is not drawn (with no materials at all,
    // every sub-mesh takes the default).
    const int subMeshes = mesh.subMeshCount();
    const int listed = static_cast<int>(r.sharedMaterials.size());
    // With 3 sub-meshes and 2 materials, sub-meshes 0 and 1 draw and 2 is skipped; materials
    // beyond the last sub-mesh are ignored.
    for (int s = 0; s < subMeshes && (s < listed || listed == 0); ++s) {
        DrawItem item;
        item.mesh = id;
        item.subMesh = s;
        // Testing the count first keeps an empty list from being indexed. A listed slot that holds
        // null still draws, with the default parameters.
        item.material = ToMaterialParams(listed ? r.sharedMaterials[s].get() : nullptr, gpu);
        item.world = world;
        item.sortingOrder = r.sortingOrder;
        item.castShadows = r.castShadows;
        item.boneOffset = boneOffset;
        item.boneCount = boneCount;
        f.items.push_back(item);
    }
}

// Sprite names that stand for shapes rather than textures.
void ApplySprite(UiImage& image, const std::string& sprite, float unitsToPixels, const FrameResources& gpu) {
    if (sprite.empty()) return;
    const float shorter = std::min(image.rect.width, image.rect.height);
    if (sprite == "circle") {
        // An 80 by 40 image gets a radius of 20 here and 10 as "rounded".
        image.cornerRadius = shorter / 2;
    } else if (sprite == "rounded") {
        image.cornerRadius = shorter / 4;
    } else if (sprite.rfind("rounded:", 0) == 0) {
        // The number starts after the 8 characters of "rounded:", so "rounded:12" at a scale of 2
        // gives 24. Text that is no number reads as 0, and a negative radius is raised to 0.
        image.cornerRadius = std::max(0.0f, std::strtof(sprite.c_str() + 8, nullptr)) * unitsToPixels;
    } else if (const Texture* t = Assets::Find<Texture>(sprite)) {
        // A name that no texture has leaves the id at none, and the image shows as a plain colour.
        image.texture = gpu.texture(*t);
    }
}

FillMethod FillOf(Image::FillMethod m) {
    switch (m) {
        case Image::FillMethod::None: return FillMethod::None;
        case Image::FillMethod::Horizontal: return FillMethod::Horizontal;
        case Image::FillMethod::Vertical: return FillMethod::Vertical;
        case Image::FillMethod::Radial360: return FillMethod::Radial360;
    }
    return FillMethod::None;
}

// The UI's items (y up) into a list of the frame (y down): a screen canvas's pixels flip about
// the screen's height, a world canvas's units about its pivot.
void AddUiItems(const std::vector<UiDrawItem>& items, float flipAt, const FrameResources& gpu, UiDrawList& out) {
    for (const UiDrawItem& it : items) {
        // The rectangle's top edge, y plus height, becomes its new y. On a screen 600 high, y 20
        // with height 30 gives 600 - 50 = 550; with flipAt 0, the same rectangle lands at -50.
        const UiRect rect{it.rect.x, flipAt - (it.rect.y + it.rect.height), it.rect.width, it.rect.height};
        if (it.kind == UiDrawItem::Kind::Image) {
            UiImage image;
            image.rect = rect;
            image.color = it.color;
            image.fillMethod = FillOf(it.fillMethod);
            image.fillAmount = it.fillAmount;
            // The origin passes through as a bare number, so the UI must count origins the way
            // UiImage does.
            image.fillOrigin = it.fillOrigin;
            image.fillClockwise = it.fillClockwise;
            ApplySprite(image, it.sprite, it.scale, gpu);
            out.Image(image);
        } else {
            UiText text;
            text.rect = rect;
            text.text = it.text;
            // Font sizes are scaled here while the rectangle is taken as it comes.
            text.fontSize = static_cast<float>(it.fontSize) * it.scale;
            text.minFontSize = it.minFontSize * it.scale;
            text.color = it.color;
            // The cast carries only the number across, so both enums must list their anchors in
            // the same order.
            text.alignment = static_cast<TextAnchor>(static_cast<int>(it.alignment));
            out.Text(text);
        }
    }
}

void AddUi(RenderFrame& f, const FrameResources& gpu) {
    std::vector<UiDrawItem> screen;
    CollectUiDraw(screen);
    // Sizes were already multiplied by each item's own scale, so any other value here would scale
    // them twice.
    f.ui.scale = 1;
    AddUiItems(screen, static_cast<float>(Screen::height()), gpu, f.ui);

    std::vector<UiWorldCanvasDraw> world;
    CollectWorldUiDraw(world);
    for (const UiWorldCanvasDraw& c : world) {
        WorldCanvas canvas;
        canvas.world = c.world;
        AddUiItems(c.items, 0, gpu, canvas.ui);
        f.worldCanvases.push_back(std::move(canvas));
    }
}

}  // namespace

MaterialParams ToMaterialParams(const Material* m, const FrameResources& gpu) {
    MaterialParams p;
    // Without a material the defaults hold: lit, opaque white, no texture.
    if (!m) return p;
    p.kind = KindOf(m->shader);
    p.color = m->color;
    p.transparency = Mathf::Clamp01(m->GetFloat("_Transparency"));
    p.emission = m->emission;
    if (const Texture* t = m->mainTexture.get()) p.mainTexture = gpu.texture(*t);
    return p;
}

// Both functions in gpu must be set before the call, since invoking an empty std::function throws.
RenderFrame BuildSceneFrame(const FrameResources& gpu) {
    RenderFrame f;
    f.time = Time::time();

    if (const Camera* cam = Camera::Drawing()) {
        f.camera = cam->View();
        f.depthOfField = cam->depthOfField;
        f.overlay = cam->overlay;
    } else {
        // Nothing looks at the world: the interface over black.
        f.camera.clear = ClearMode::SolidColor;
        f.camera.background = Color::black();
    }
    if (const Light* sun = Light::Sun()) {
        f.sun.direction = sun->transform().forward();
        f.sun.color = sun->color;
        f.sun.intensity = sun->intensity;
        f.sun.shadows = sun->shadows != Light::Shadows::None;
    } else {
        // A new frame's sun starts at intensity 1 with shadows on, so a scene without one has to
        // switch both off.
        f.sun.intensity = 0;
        f.sun.shadows = false;
    }
    const Material* sky = RenderSettings::skybox.get().get();
    // FindSky returns null for an unknown name and the result is dereferenced at once, so "Day"
    // must stay among the presets.
    f.sky = sky ? sky->ToSky() : *FindSky("Day");
    f.fog.enabled = RenderSettings::fog;
    f.fog.color = RenderSettings::fogColor;
    f.fog.start = RenderSettings::fogStartDistance;
    f.fog.end = RenderSettings::fogEndDistance;
    f.ambient.sky = RenderSettings::ambientSkyColor;
    f.ambient.ground = RenderSettings::ambientGroundColor;
    f.ambient.intensity = RenderSettings::ambientIntensity;

    for (const MeshRenderer* r : FindObjectsOfType<MeshRenderer>()) {
        if (!r->enabled()) continue;
        const MeshFilter* filter = r->GetComponent<MeshFilter>();
        if (filter && filter->mesh) AddRenderer(f, gpu, *r, *filter->mesh, r->transform().localToWorldMatrix(), 0, 0);
    }
    for (const SkinnedMeshRenderer* r : FindObjectsOfType<SkinnedMeshRenderer>()) {
        if (!r->enabled() || !r->sharedMesh) continue;
        const std::vector<Matrix4x4> bones = r->BoneMatrices();
        // The offset has to be taken before the insert: rigs of 20 and 15 bones get offsets 0 and
        // 20 in the shared list.
        const uint32_t offset = static_cast<uint32_t>(f.bones.size());
        f.bones.insert(f.bones.end(), bones.begin(), bones.end());
        AddRenderer(f, gpu, *r, *r->sharedMesh, r->transform().localToWorldMatrix(), offset, static_cast<uint32_t>(bones.size()));
    }
    for (const Water* w : FindObjectsOfType<Water>())
        if (w->enabled()) f.water.push_back(w->Surface());
    for (const ParticleSystem* p : FindObjectsOfType<ParticleSystem>())
        if (p->enabled()) p->AppendParticles(f.particles);

    AddUi(f, gpu);
    return f;
}

}  // namespace sj
