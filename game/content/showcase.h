#pragma once
// A showcase scene as plain data: the beach (beach.h) with water, palms, huts, a jetty and a
// boat, the alligator in the shallows, people and animals, particles and a sample HUD. The render
// tests, the demo and the benchmark draw it; the same seed always builds the same scene.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/gpu_renderer.h"
#include "platform/render/model_data.h"

namespace sj {

class Showcase {
public:
    // Builds and uploads every mesh and texture; null with a message on failure.
    static std::unique_ptr<Showcase> Load(GpuRenderer& renderer, uint32_t seed, std::string& error);
    ~Showcase();

    // The scene at `time` seconds, its interface laid out for a screen of width x height.
    RenderFrame Frame(float time, int width, int height) const;

    // The alligator's skin material (sub-mesh 0 of its rig), for trying other skins.
    void SetAlligatorSkin(const MaterialParams& material) { gatorSkin_ = material; }
    const MaterialParams& AlligatorSkin() const { return gatorSkin_; }
    TextureId SkinTexture(int index) const;  // the generated skin textures, 0..2

private:
    Showcase() = default;
    struct Assets;
    std::unique_ptr<Assets> assets_;
    MaterialParams gatorSkin_;
    uint32_t seed_ = 0;
};

}  // namespace sj
