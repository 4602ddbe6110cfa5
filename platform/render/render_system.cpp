/*
 * Draws the scene through a window and its GL renderer, keeping a cache of uploaded meshes and
 * textures keyed by asset address. Render and Screenshot share Draw, which prepares the context,
 * size, quality and cache before the frame is built. While BuildSceneFrame runs it calls back into
 * MeshFor and TextureFor, which upload what is new or changed.
 */
#include "platform/render/render_system.h"

#include "platform/core/log.h"
#include "platform/render/mesh.h"
#include "platform/render/quality_settings.h"
#include "platform/render/render_settings.h"
#include "platform/render/scene_frame.h"
#include "platform/render/texture.h"

namespace sj {

RenderSystem::RenderSystem(Engine& engine, std::unique_ptr<Window> window, std::unique_ptr<GpuRenderer> gpu)
    : engine_(engine), window_(std::move(window)), gpu_(std::move(gpu)) {}

RenderSystem* RenderSystem::Install(Engine& engine, const WindowOptions& options, std::string& error) {
    if (RenderSystem* existing = Find(engine)) return existing;
    // The window comes first because the renderer needs its GL context. If the renderer cannot be
    // created, the local pointer destroys the window on return.
    auto window = Window::Open(options, error);
    if (!window) return nullptr;
    auto gpu = GpuRenderer::Create(error);
    if (!gpu) return nullptr;
    return &engine.AddSystem(std::unique_ptr<RenderSystem>(new RenderSystem(engine, std::move(window), std::move(gpu))));
}


void RenderSystem::SceneUnloading() { RenderSettings::Reset(); }

MeshId RenderSystem::MeshFor(const Mesh& mesh) {
    Uploaded& u = meshes_[&mesh];
    if (u.asset.object() != &mesh) u = {};  // a new mesh at a recycled address
    // The version decides whether the GPU copy is current. A mesh uploaded at version 3 and now at
    // 4 passes both early returns, has its old id released and is uploaded again. A refused upload
    // is stored with id 0 and failed set, so later frames get "none" until the version changes.
    if (u.id && u.version == mesh.version()) return {u.id};
    if (u.failed && u.version == mesh.version()) return {};
    if (u.id) gpu_->ReleaseMesh({u.id});
    std::string error;
    const MeshId id = gpu_->UploadMesh(mesh.data(), error);
    if (!id.valid()) Log::Error("renderer: mesh " + mesh.name() + " cannot be drawn: " + error);
    u = {RefBase(&mesh), mesh.version(), id.value, !id.valid()};
    return id;
}

TextureId RenderSystem::TextureFor(const Texture& texture) {
    Uploaded& u = textures_[&texture];
    if (u.asset.object() != &texture) u = {};
    if (u.id && u.version == texture.version()) return {u.id};
    if (u.failed && u.version == texture.version()) return {};
    if (u.id) gpu_->ReleaseTexture({u.id});
    std::string error;
    const TextureId id = gpu_->UploadTexture(texture.pixels(), error, texture.smooth(), texture.repeat());
    if (!id.valid()) Log::Error("renderer: texture " + texture.name() + " cannot be used: " + error);
    u = {RefBase(&texture), texture.version(), id.value, !id.valid()};
    return id;
}

void RenderSystem::DropDestroyed() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.asset) {
            ++it;
            continue;
        }
        // A refused upload left id 0, so there is nothing on the GPU to release.
        if (it->second.id) gpu_->ReleaseMesh({it->second.id});
        it = meshes_.erase(it);
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.asset) {
            ++it;
            continue;
        }
        if (it->second.id) gpu_->ReleaseTexture({it->second.id});
        it = textures_.erase(it);
    }
}

void RenderSystem::Draw() {
    window_->MakeCurrent();
    int w = 0, h = 0;
    // A zero size leaves the engine's last screen size in place.
    window_->DrawableSize(w, h);
    // The interface lays itself out against what is really drawn.
    if (w > 0 && h > 0) engine_.screenWidth = w, engine_.screenHeight = h;
    // appliedQuality_ starts at -1, which a clamped level never equals, so the first draw always
    // sets the quality.
    if (QualitySettings::GetQualityLevel() != appliedQuality_) {
        appliedQuality_ = QualitySettings::GetQualityLevel();
        gpu_->SetQuality(QualitySettings::current());
    }
    // Must come before the frame is built: a new asset at a destroyed one's address would
    // otherwise find the stale entry, and MeshFor would clear its id without releasing the GPU
    // copy.
    DropDestroyed();
    const FrameResources resources{[this](const Mesh& m) { return MeshFor(m); },
                                   [this](const Texture& t) { return TextureFor(t); }};
    gpu_->Render(BuildSceneFrame(resources), w, h);
}

void RenderSystem::Render() {
    Draw();
    window_->Present();
}

bool RenderSystem::Screenshot(const std::string& path, std::string& error) {
    // Draws without Present, then reads back what was just rendered.
    Draw();
    return WritePng(gpu_->ReadPixels(), path, error);
}

}  // namespace sj
