#pragma once
// One frame to draw, as plain data: what the camera sees, how the world is lit, what is in it
// and what is painted over it. The render system fills it from the scene each frame; tests and
// tools fill it by hand.
#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/render_handles.h"
#include "platform/render/sky.h"
#include "platform/render/ui_draw_list.h"

namespace sj {

enum class ClearMode { Sky, SolidColor };

struct CameraView {
    Vector3 position;
    Quaternion rotation;        // looks along its +Z
    float fieldOfView = 60;     // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000;
    ClearMode clear = ClearMode::Sky;
    Color background{0.19f, 0.3f, 0.47f};
};

struct SunLight {
    Vector3 direction{0.35f, -0.8f, 0.45f};  // the way the light travels
    Color color{1.0f, 0.95f, 0.85f};
    float intensity = 1;
    bool shadows = true;
};

// Sky-tinted ambient: faces turned up take the sky's colour, faces turned down the ground's.
struct AmbientLight {
    Color sky{0.55f, 0.66f, 0.8f};
    Color ground{0.42f, 0.38f, 0.33f};
    float intensity = 1;
};

struct Fog {
    bool enabled = true;
    Color color{0.75f, 0.9f, 0.96f};
    float start = 40, end = 220;  // linear, in metres from the camera
};

enum class ShaderKind { Lit, Unlit, Transparent, Additive };

// What a material means to the GPU. A lit or unlit material whose colour alpha times
// transparency falls below 1 draws with the transparent objects.
struct MaterialParams {
    ShaderKind kind = ShaderKind::Lit;
    Color color = Color::white();
    TextureId mainTexture;
    float transparency = 1;  // the "_Transparency" float
    float emission = 0;      // 0..1: how much of the colour ignores the light
};

struct DrawItem {
    MeshId mesh;
    int subMesh = 0;
    MaterialParams material;
    Matrix4x4 world;
    int sortingOrder = 0;       // transparent items draw in this order first, then far to near
    bool castShadows = true;
    uint32_t boneOffset = 0;    // a rig: its bone matrices in RenderFrame::bones
    uint32_t boneCount = 0;
};

struct WaterSurface {
    Vector3 centre;             // the still water level is centre.y
    Vector2 size{100, 100};
    Color shallow{0.29f, 0.84f, 0.78f, 0.55f};
    Color deep{0.09f, 0.47f, 0.66f, 0.95f};
    Color foam{0.96f, 0.99f, 1.0f};
    float waveHeight = 0.12f;
    float waveLength = 6;
    float waveSpeed = 1;
    float depthFade = 2.5f;     // metres of water until it looks deep
    float foamWidth = 0.35f;    // metres of water depth that show foam at a shore
};

enum class ParticleShape { Soft, Drop, Shard };

struct ParticleInstance {
    Vector3 position;
    float size = 0.1f;
    Color color = Color::white();
    float rotation = 0;  // degrees, in the view plane
    ParticleShape shape = ParticleShape::Soft;
    bool additive = false;
};

struct DepthOfField {
    bool enabled = false;
    float focalDistance = 10;  // metres to the sharpest plane
    float focalRange = 4;      // metres either side that stay sharp
    float maxBlur = 1;         // 0..1
};

struct ScreenOverlay {
    Color tint = Color::clear();  // mixed over the 3D scene by its alpha (damage flash, underwater)
    Color fade = Color::clear();  // over everything, interface included
    float vignette = 0;           // darkening of the corners, 0..1
};

// An interface drawn in the world (health bars over heads): canvas units map through `world`
// with x right and y down the canvas.
struct WorldCanvas {
    Matrix4x4 world;
    UiDrawList ui;
};

struct RenderFrame {
    CameraView camera;
    SunLight sun;
    AmbientLight ambient;
    Fog fog;
    SkyGradient sky;
    std::vector<DrawItem> items;
    std::vector<Matrix4x4> bones;
    std::vector<WaterSurface> water;
    std::vector<ParticleInstance> particles;
    std::vector<WorldCanvas> worldCanvases;
    DepthOfField depthOfField;
    ScreenOverlay overlay;
    UiDrawList ui;
    float time = 0;  // seconds; drives waves and clouds
};

}  // namespace sj
