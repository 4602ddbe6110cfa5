#pragma once
// The forward renderer on OpenGL 3.3 core: meshes and textures uploaded once and drawn by id,
// a whole RenderFrame drawn per call (shadows, opaque instanced batches, sky, water, sorted
// transparency, particles, world canvases, depth of field, overlays, interface, fade).
// Needs the GL context of a Window to be current.
#include <memory>
#include <string>

#include "platform/render/bitmap.h"
#include "platform/render/font.h"
#include "platform/render/mesh_data.h"
#include "platform/render/quality.h"
#include "platform/render/render_frame.h"

namespace sj {

struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;        // in the camera's passes
    int shadowTriangles = 0;  // in the shadow map
    int itemsDrawn = 0;
    int itemsCulled = 0;      // outside the view or beyond the draw distance
    int itemsRejected = 0;    // unknown mesh, sub-mesh or bones: skipped
    int batches = 0;          // instanced opaque batches
    int particles = 0;
};

class GpuRenderer {
public:
    static std::unique_ptr<GpuRenderer> Create(std::string& error);
    ~GpuRenderer();
    GpuRenderer(const GpuRenderer&) = delete;
    GpuRenderer& operator=(const GpuRenderer&) = delete;

    // An invalid id with a message when the mesh is malformed.
    MeshId UploadMesh(const MeshData& mesh, std::string& error);
    void ReleaseMesh(MeshId id);
    int MeshTriangles(MeshId id) const;
    TextureId UploadTexture(const Bitmap& bitmap, std::string& error, bool smooth = true, bool repeat = true);
    void ReleaseTexture(TextureId id);

    void SetQuality(const QualityPreset& quality);
    const QualityPreset& Quality() const;

    // Draws the frame into the current window's back buffer of this size in pixels.
    void Render(const RenderFrame& frame, int width, int height);
    const RenderStats& Stats() const;
    // The pixels of the last frame drawn (top row first).
    Bitmap ReadPixels() const;
    // The interface font; null when none could be loaded (text is then skipped).
    const Font* UiFont() const;

private:
    GpuRenderer();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace sj
