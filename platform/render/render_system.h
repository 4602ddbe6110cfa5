#pragma once
// The renderer's turn in the frame: each frame it draws the scene as BuildSceneFrame sees it
// through the window's GL renderer and shows it. Meshes and textures go to the GPU on first use
// and again after they change; GPU copies of destroyed assets are dropped. Headless runs have no
// render system; screenshots without a display use an offscreen window.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/core/engine.h"
#include "platform/core/system_access.h"
#include "platform/render/gpu_renderer.h"
#include "platform/render/window.h"

namespace sj {

class Mesh;
class Texture;

class RenderSystem : public EngineSystem, public SystemFind<RenderSystem> {
public:
    // Opens the window and the renderer and adds the system to the engine; null with a message
    // when there is no display or no GL 3.3.
    static RenderSystem* Install(Engine& engine, const WindowOptions& options, std::string& error);

    void Render() override;
    void SceneUnloading() override;
    // Draws the scene as it is now and writes it as a PNG.
    bool Screenshot(const std::string& path, std::string& error);

    Window& window() { return *window_; }
    GpuRenderer& renderer() { return *gpu_; }
    const RenderStats& stats() const { return gpu_->Stats(); }

private:
    RenderSystem(Engine& engine, std::unique_ptr<Window> window, std::unique_ptr<GpuRenderer> gpu);
    void Draw();
    MeshId MeshFor(const Mesh& mesh);
    TextureId TextureFor(const Texture& texture);
    void DropDestroyed();

    struct Uploaded {
        RefBase asset;  // reads null once the asset is gone
        std::uint64_t version = 0;
        uint32_t id = 0;
        bool failed = false;  // this version was refused: not tried again, not logged again
    };
    Engine& engine_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<GpuRenderer> gpu_;  // after the window: its GL objects go first
    std::unordered_map<const Mesh*, Uploaded> meshes_;
    std::unordered_map<const Texture*, Uploaded> textures_;
    int appliedQuality_ = -1;
};

}  // namespace sj
