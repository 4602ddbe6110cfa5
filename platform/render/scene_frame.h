#pragma once
// Turns the running scene into a RenderFrame: the drawing camera, the sun, the render settings,
// every enabled renderer, water and particles, and the interface (the draw lists the UI gathers
// for its screen and world-space canvases, translated). The GPU side is reached only through `gpu`, so the
// translation runs, and is tested, without a window.
#include <functional>

#include "platform/render/render_frame.h"

namespace sj {

class Mesh;
class Texture;

struct FrameResources {
    std::function<MeshId(const Mesh&)> mesh;           // invalid id: not drawable
    std::function<TextureId(const Texture&)> texture;
};

// The interface is laid out for Screen::width() x Screen::height(). Interface sprites name
// textures of the asset registry; three names draw shapes instead: "rounded" (corners of a
// quarter of the shorter side), "rounded:R" (R canvas units), "circle".
RenderFrame BuildSceneFrame(const FrameResources& gpu);

MaterialParams ToMaterialParams(const class Material* material, const FrameResources& gpu);

}  // namespace sj
