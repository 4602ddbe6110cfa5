/*
 * Draws a RenderFrame into the window with OpenGL, pass by pass. Prepare derives the sizes,
 * matrices and shader variant, SortItems culls the draw items into lists, and UploadInstances puts
 * their instance data into one buffer that the passes index by list position. The world is drawn
 * into an offscreen target, which PostPass copies to the window before InterfacePass draws over
 * it. GL state carries over from one pass to the next, so their order matters. Meshes and textures
 * sit in slot lists whose index is the public id, with slot 0 kept back.
 */
#include "platform/render/gpu_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/core/log.h"
#include "platform/render/camera_math.h"
#include "platform/render/gl_shaders.h"
#include "platform/render/gl_util.h"
#include "platform/render/gpu_ui.h"
#include "platform/render/model_data.h"
#include "platform/render/procedural_textures.h"

namespace sj {
namespace {

// One interleaved vertex, whose fields feed attributes 0 to 4 in this order. A vertex follows a
// single bone, with no weights. UploadMesh takes the offsets from this struct, but a new or
// retyped field also needs its own attribute call there.
struct GpuVertex {
    float position[3];
    float normal[3];
    uint8_t color[4];
    float uv[2];
    float bone;
};

// What differs between instances of one draw call: 64 + 16 + 16 = 96 bytes, read by attributes 5
// to 10. BindInstances counts on this size when it steps to an instance.
struct InstanceData {
    float model[16];
    float color[4];
    float params[4];
};

struct ParticleData {
    float posSize[4];
    float color[4];
    float rotShape[2];
};

// GL names and draw data of one mesh slot. It has no destructor, so copies and moves are harmless
// to the GL objects; ReleaseMesh and the destructor of Impl delete them. live is false in a free
// slot.
struct GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    std::vector<SubMesh> subMeshes;
    Bounds bounds;
    int triangles = 0;
    bool rig = false;
    bool live = false;
};

// One thing to draw this frame, after culling.
struct Visible {
    const DrawItem* item;
    const GpuMesh* mesh;
    float distance, radius;
    uint64_t key;
};

// Consecutive entries of a key-sorted list drawn with one instanced call.
struct Run {
    size_t begin, end;
    float order;  // nearest far edge: big backdrops such as the ground draw after what hides them
};

// Attributes 0 to 4 belong to GpuVertex; the six vectors of InstanceData follow them.
constexpr GLuint kInstanceAttrib = 5;

// Decides between the opaque and the transparent list. Besides the two blended kinds, a colour
// alpha of 1 with transparency 0.5 gives 0.5 and counts as transparent; the margin below 1 absorbs
// rounding.
bool IsTransparent(const MaterialParams& m) {
    return m.kind == ShaderKind::Transparent || m.kind == ShaderKind::Additive ||
           m.color.a * Mathf::Clamp01(m.transparency) < 0.999f;
}

// Copies the per-instance part of an item. Colour and emission travel here rather than as
// uniforms, so items that differ only in these can still share one draw call.
InstanceData MakeInstance(const DrawItem& item) {
    InstanceData d{};
    std::copy(&item.world.m[0][0], &item.world.m[0][0] + 16, d.model);
    const MaterialParams& m = item.material;
    d.color[0] = m.color.r, d.color[1] = m.color.g, d.color[2] = m.color.b;
    d.color[3] = m.color.a * Mathf::Clamp01(m.transparency);
    // Unlit and additive materials take full emission whatever their own value says. The other
    // three parameters stay 0 from the initialiser.
    d.params[0] = m.kind == ShaderKind::Unlit || m.kind == ShaderKind::Additive ? 1.0f : Mathf::Clamp01(m.emission);
    return d;
}

// The first index of m is the column, the order in which glUniformMatrix4fv reads a matrix when
// told not to transpose.
Vector3 Column(const Matrix4x4& m, int c) { return {m.m[c][0], m.m[c][1], m.m[c][2]}; }

}  // namespace

struct GpuRenderer::Impl {
    QualityPreset quality = GetQualityPreset(3);
    RenderStats stats;
    // Slot 0 stays empty for good, so a MeshId of 0 names no mesh.
    std::vector<GpuMesh> meshes = std::vector<GpuMesh>(1);
    std::vector<GLuint> textures;  // [0] is plain white
    // Scene and water programs per kind of shadow lookup (none, 1, 4, 9 taps); composite
    // without and with depth of field.
    gl::Program scene[2][4], water[4], composite[2];  // scene: [textured][shadow taps]
    gl::Program depth, sky, particles, uiProgram, blur;
    // emptyVao is for draws that take no vertex attributes: a core profile still wants a vertex
    // array bound.
    GLuint emptyVao = 0, instanceVbo = 0, clouds = 0;
    GLuint waterVao = 0, waterVbo = 0, waterEbo = 0;
    // No clamped detail equals -1, so the first EnsureWater builds the grid.
    int waterDetail = -1;
    GLsizei waterIndices = 0;
    GLuint particleVao = 0, quadVbo = 0, particleVbo = 0;
    gl::Target sceneTarget, depthCopy, shadowTarget, blurred;
    std::unique_ptr<Font> font;
    std::unique_ptr<UiPainter> ui;
    int lastWidth = 0, lastHeight = 0;
    int lastRejected = 0;  // a fault is logged when it appears, not every frame it lasts

    // Scratch reused from frame to frame.
    std::vector<InstanceData> instances;
    std::vector<Visible> opaque, transparent, casters;
    std::vector<Run> runs;
    std::vector<ParticleData> particleData;

    ~Impl();
    bool Init(std::string& error);
    GLuint Clouds();  // made when a sky is first drawn
    void EnsureWater(int detail);
    void BindInstances(const GpuMesh& mesh, size_t first);
    // Draws `count` instances of an item's mesh, starting at an instance of the frame's buffer.
    // `programs` is the shadow program alone, or the untextured and textured scene programs.
    void DrawVisible(const Visible& v, size_t firstInstance, int count, const RenderFrame& frame, gl::Program* const programs[2],
                     bool shadowPass);
    void DrawRuns(const std::vector<Visible>& list, size_t base, bool frontToBack, const RenderFrame& frame,
                  gl::Program* const programs[2], bool shadowPass);
    void SetLighting(gl::Program& p, const RenderFrame& frame, const Vector3& toSun, const Matrix4x4& shadowMatrix,
                     float texel, float nearClip, float farClip);
    void DrawParticles(const RenderFrame& frame, const Matrix4x4& vp, const Matrix4x4& view, float nearClip, float farClip);

    // One frame, pass by pass, in this order (Render).
    struct FrameState;
    FrameState Prepare(const RenderFrame& frame, int width, int height);
    void SortItems(FrameState& s);        // culls into the opaque, transparent and shadow-casting lists
    void UploadInstances(FrameState& s);  // one instance buffer for all three
    void ShadowPass(const FrameState& s);
    void OpaquePass(const FrameState& s);
    void SkyPass(const FrameState& s);
    void WaterPass(const FrameState& s);
    void TransparentPass(const FrameState& s);
    void WorldCanvasPass(const FrameState& s);
    void PostPass(const FrameState& s);
    void InterfacePass(const FrameState& s);
};

// The context must still be current here. Programs, targets and the font are members that clean up
// after themselves; only the bare GL names are deleted by hand.
GpuRenderer::Impl::~Impl() {
    for (GpuMesh& m : meshes) {
        if (m.vao) glDeleteVertexArrays(1, &m.vao);
        if (m.vbo) glDeleteBuffers(1, &m.vbo);
        if (m.ebo) glDeleteBuffers(1, &m.ebo);
    }
    // Released slots hold 0, which glDeleteTextures skips.
    if (!textures.empty()) glDeleteTextures(static_cast<GLsizei>(textures.size()), textures.data());
    if (clouds) glDeleteTextures(1, &clouds);
    const GLuint buffers[] = {instanceVbo, waterVbo, waterEbo, quadVbo, particleVbo};
    for (const GLuint b : buffers)
        if (b) glDeleteBuffers(1, &b);
    const GLuint vaos[] = {emptyVao, waterVao, particleVao};
    for (const GLuint v : vaos)
        if (v) glDeleteVertexArrays(1, &v);
}

// Registers the programs and creates the shared buffers, after Create has checked the context. A
// failure of the interface shader stops it with a message; a missing font is only logged.
bool GpuRenderer::Impl::Init(std::string& error) {
    using namespace shaders;
    struct Build { gl::Program& program; const char* vs; const char* fs; const char* name; std::string defines; };
    std::vector<Build> builds = {
        {depth, kSceneVert, kDepthFrag, "shadow", ""},
        {sky, kFullscreenVert, kSkyFrag, "sky", ""},
        {particles, kParticleVert, kParticleFrag, "particles", ""},
        {uiProgram, kUiVert, kUiFrag, "interface", ""},
        {blur, kFullscreenVert, kBlurFrag, "blur", ""},
        {composite[0], kFullscreenVert, kCompositeFrag, "composite", "#define DEPTH_OF_FIELD 0\n"},
        {composite[1], kFullscreenVert, kCompositeFrag, "composite", "#define DEPTH_OF_FIELD 1\n"},
    };
    // The index here is the variant that Prepare picks, so the two must keep the same order.
    const int taps[4] = {0, 1, 4, 9};
    for (int i = 0; i < 4; ++i) {
        const std::string d = "#define SHADOW_TAPS " + std::to_string(taps[i]) + "\n";
        builds.push_back({scene[0][i], kSceneVert, kSceneFrag, "scene", d + "#define TEXTURED 0\n"});
        builds.push_back({scene[1][i], kSceneVert, kSceneFrag, "scene", d + "#define TEXTURED 1\n"});
        builds.push_back({water[i], kWaterVert, kWaterFrag, "water", d});
    }
    // The interface program is built now, as the proof that this GL builds our shaders; the rest
    // when a frame first needs each (most frames need a few of the nineteen).
    for (const Build& b : builds) {
        // kCommon goes into every program, so each gets a SHADOW_TAPS value: its own, or 0 when
        // its defines name none.
        const std::string defines = b.defines + (b.defines.find("SHADOW_TAPS") == std::string::npos ? "#define SHADOW_TAPS 0\n" : "");
        if (&b.program != &uiProgram) {
            b.program.BuildOnFirstUse(b.vs, b.fs, kCommon, defines, b.name);
            continue;
        }
        std::string why;
        if (!b.program.Build(b.vs, b.fs, kCommon, defines, why)) {
            error = std::string("renderer: the ") + b.name + " shader does not build: " + why;
            return false;
        }
    }
    const uint8_t white[4] = {255, 255, 255, 255};
    // This must be the first texture pushed: index 0 is the white one, and uploaded ids start at
    // 1.
    textures.push_back(gl::MakeTexture(1, 1, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, white, false, true, false));
    glGenVertexArrays(1, &emptyVao);
    glGenBuffers(1, &instanceVbo);

    // Four corners in fan order; each particle is one instance of this quad.
    const float quad[8] = {-1, -1, 1, -1, 1, 1, -1, 1};
    glGenVertexArrays(1, &particleVao);
    glBindVertexArray(particleVao);
    glGenBuffers(1, &quadVbo);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &particleVbo);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleData), reinterpret_cast<void*>(offsetof(ParticleData, posSize)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleData), reinterpret_cast<void*>(offsetof(ParticleData, color)));
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(ParticleData), reinterpret_cast<void*>(offsetof(ParticleData, rotShape)));
    // Attributes 1 to 3 advance once per particle, while the corner in attribute 0 advances per
    // vertex.
    for (GLuint a = 1; a <= 3; ++a) glVertexAttribDivisor(a, 1);
    glBindVertexArray(0);

    std::string fontError;
    font = Font::LoadSystem("sans-serif", fontError);
    if (!font) Log::Error("renderer: " + fontError + "; text will not be drawn");
    ui = std::make_unique<UiPainter>(uiProgram, font.get());
    // Passes the address of the list, not a copy, so the vector must stay where it is for as long
    // as the painter lives.
    ui->SetTextures(&textures);
    return true;
}

GLuint GpuRenderer::Impl::Clouds() {
    // The noise and its mipmaps cost a software GL a tenth of a second: not before a sky needs them.
    if (!clouds) {
        const Bitmap cloudNoise = CloudTexture(256, 7);
        clouds = gl::MakeTexture(cloudNoise.width, cloudNoise.height, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE,
                                 cloudNoise.rgba.data(), true, true, true);
    }
    return clouds;
}

// Rebuilds the water grid only when the clamped detail changes. Detail 4 makes 5 x 5 points and 4
// x 4 cells of two triangles, 96 indices in all. The points span -1 to 1 on both axes, and
// WaterPass gives each surface's centre and half size.
void GpuRenderer::Impl::EnsureWater(int detail) {
    detail = Mathf::Clamp(detail, 4, 128);
    if (detail == waterDetail) return;
    waterDetail = detail;
    // Grid points crowd towards the middle, where the camera usually looks.
    std::vector<float> verts;
    for (int j = 0; j <= detail; ++j)
        for (int i = 0; i <= detail; ++i) {
            // The power pulls points inwards while the sign and the ends are kept: 0.5 moves to
            // about 0.33, and 1 stays 1, so the outline keeps its shape.
            auto warp = [](float t) { return std::copysign(std::pow(std::fabs(t), 1.6f), t); };
            verts.push_back(warp(-1.0f + 2.0f * i / detail));
            verts.push_back(warp(-1.0f + 2.0f * j / detail));
        }
    std::vector<uint32_t> idx;
    const int row = detail + 1;
    for (int j = 0; j < detail; ++j)
        for (int i = 0; i < detail; ++i) {
            const uint32_t a = j * row + i, b = (j + 1) * row + i, c = (j + 1) * row + i + 1, d = j * row + i + 1;
            // Diagonals alternate like a chessboard, a to c in even cells and b to d in odd ones,
            // so the surface has no common grain.
            if ((i + j) % 2 == 0) idx.insert(idx.end(), {a, b, c, a, c, d});
            else idx.insert(idx.end(), {a, b, d, b, c, d});
        }
    // The GL names are made once; a later change of detail only refills the buffers.
    if (!waterVao) {
        glGenVertexArrays(1, &waterVao);
        glGenBuffers(1, &waterVbo);
        glGenBuffers(1, &waterEbo);
    }
    glBindVertexArray(waterVao);
    glBindBuffer(GL_ARRAY_BUFFER, waterVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(float)), verts.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    // The index buffer binding is stored in the vertex array, so this has to happen while waterVao
    // is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, waterEbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    waterIndices = static_cast<GLsizei>(idx.size());
}

// Points the instance attributes at entry `first` of the frame's buffer; entry 3 starts at byte
// 288. The pointers move because the draw call used here has no argument for a first instance.
// Leaves the mesh's vertex array bound for the draw that follows.
void GpuRenderer::Impl::BindInstances(const GpuMesh& mesh, size_t first) {
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    const size_t base = first * sizeof(InstanceData);
    // A matrix attribute takes four slots, one per column: 5 to 8. Colour follows in 9 and the
    // parameters in 10.
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(kInstanceAttrib + c, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              reinterpret_cast<void*>(base + c * 16));
    glVertexAttribPointer(kInstanceAttrib + 4, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          reinterpret_cast<void*>(base + offsetof(InstanceData, color)));
    glVertexAttribPointer(kInstanceAttrib + 5, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          reinterpret_cast<void*>(base + offsetof(InstanceData, params)));
}

// Sets what one draw call needs on top of the pass's own uniforms, then draws `count` instances.
// The caller must have set the view matrix on the programs and uploaded the instances, and
// SortItems must have checked the sub-mesh and the bone range, which are used here unchecked.
void GpuRenderer::Impl::DrawVisible(const Visible& v, size_t firstInstance, int count, const RenderFrame& frame,
                                    gl::Program* const programs[2], bool shadowPass) {
    const DrawItem& item = *v.item;
    const uint32_t t = item.material.mainTexture.value;
    // An id that is unknown or released falls back to the untextured program, so the item still
    // appears in its plain colour. The shadow pass needs no texture and takes entry 0.
    const bool textured = !shadowPass && t != 0 && t < textures.size() && textures[t] != 0;
    gl::Program& program = *programs[textured ? 1 : 0];
    program.Use();
    const bool skinned = v.mesh->rig && item.boneCount > 0;
    // Set at each draw, because the program keeps the value that the previous item left in it.
    program.Set("u_skinned", skinned ? 1 : 0);
    if (skinned) {
        const GLsizei n = static_cast<GLsizei>(std::min<uint32_t>(item.boneCount, kMaxRigBones));
        glUniformMatrix4fv(program.Loc("u_bones"), n, GL_FALSE, &frame.bones[item.boneOffset].m[0][0]);
    }
    if (textured) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, textures[t]);
    }
    BindInstances(*v.mesh, firstInstance);
    // indexStart counts indices while GL wants a byte offset, hence the factor of four in the call
    // below.
    const SubMesh s = v.mesh->subMeshes[static_cast<size_t>(item.subMesh)];
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(s.indexCount), GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(static_cast<size_t>(s.indexStart) * sizeof(uint32_t)), count);
    ++stats.drawCalls;
    (shadowPass ? stats.shadowTriangles : stats.triangles) += static_cast<int>(s.indexCount / 3) * count;
}

// Draws a key-sorted list, one instanced call per run of equal keys (posed rigs one by one);
// its instances sit in the frame's buffer from `base` on, in list order.
void GpuRenderer::Impl::DrawRuns(const std::vector<Visible>& list, size_t base, bool frontToBack, const RenderFrame& frame,
                                 gl::Program* const programs[2], bool shadowPass) {
    runs.clear();
    for (size_t i = 0; i < list.size();) {
        size_t j = i + 1;
        // The far edge is distance plus radius: a crate at 10 with radius 2 gives 12, while a
        // ground at 5 with radius 200 gives 205 and so draws after it.
        float order = list[i].distance + list[i].radius;
        // Bone matrices are uniforms, one set for a whole draw call, so a posed rig cannot share
        // its call with another.
        if (!(list[i].mesh->rig && list[i].item->boneCount > 0))
            while (j < list.size() && list[j].key == list[i].key) order = std::min(order, list[j].distance + list[j].radius), ++j;
        runs.push_back({i, j, order});
        i = j;
    }
    // Near things first, so the depth test spares the pixels they hide.
    if (frontToBack) std::stable_sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.order < b.order; });
    // Sorting moved the runs but not the list, so begin still leads to the right item and, with
    // base added, to its instances.
    for (const Run& run : runs) {
        DrawVisible(list[run.begin], base + run.begin, static_cast<int>(run.end - run.begin), frame, programs, shadowPass);
        // Counts only calls that merged at least two items, and none from the shadow pass.
        if (!shadowPass && run.end - run.begin > 1) ++stats.batches;
    }
}

// Sets the fog, sun and shadow uniforms that the scene and water programs have in common. The
// program must be in use already, since glUniform writes to the current one. The shadow map is
// expected on texture unit 1.
void GpuRenderer::Impl::SetLighting(gl::Program& p, const RenderFrame& frame, const Vector3& toSun,
                                    const Matrix4x4& shadowMatrix, float texel, float nearClip, float farClip) {
    p.Set("u_cameraPos", frame.camera.position);
    p.Set("u_fogColor", frame.fog.color);
    p.Set("u_fog", frame.fog.start, frame.fog.end, frame.fog.enabled ? 1.0f : 0.0f);
    p.Set("u_toSun", toSun);
    p.Set("u_sunColor", frame.sun.color * frame.sun.intensity);
    p.Set("u_ambientSky", frame.ambient.sky * frame.ambient.intensity);
    p.Set("u_ambientGround", frame.ambient.ground * frame.ambient.intensity);
    p.Set("u_shadowMatrix", shadowMatrix);
    p.Set("u_shadowTexel", texel);
    p.Set("u_shadowMap", 1);
    p.Set("u_nearFar", nearClip, farClip);
}

// Thins, sorts and uploads the particles, then draws them in at most two calls, blended ones
// before additive ones. It runs after the opaque and water passes, whose depth hides particles
// behind them. Depth writes, culling and blending are left changed, and the later passes set what
// they need themselves.
void GpuRenderer::Impl::DrawParticles(const RenderFrame& frame, const Matrix4x4& vp, const Matrix4x4& view, float nearClip,
                                      float farClip) {
    const int total = static_cast<int>(frame.particles.size());
    if (total == 0) return;
    const int budget = std::max(0, quality.particleBudget);
    // Over budget: keep an even spread of every effect rather than the first ones listed.
    const double stride = total > budget ? static_cast<double>(total) / std::max(budget, 1) : 1.0;
    struct Entry { const ParticleInstance* p; float z; };
    std::vector<Entry> alpha, additive;
    // With 1000 particles and a budget of 400 the step is 2.5, which picks 0, 2, 5, 7 and so on,
    // 400 in all. A budget of 0 draws none.
    for (double f = 0; budget > 0 && f < total; f += stride) {
        const ParticleInstance& p = frame.particles[static_cast<size_t>(f)];
        const float z = view.MultiplyPoint(p.position).z;
        // z is the depth in front of the camera. The size is allowed for, so a particle whose
        // centre lies just before the near plane but reaches past it is kept.
        if (z < nearClip - p.size) continue;
        (p.additive ? additive : alpha).push_back({&p, z});
    }
    // Ordinary blending needs the farthest first. Addition gives the same sum in any order, so the
    // additive list is left unsorted.
    std::sort(alpha.begin(), alpha.end(), [](const Entry& a, const Entry& b) { return a.z > b.z; });
    // Both lists share one buffer, alpha first; the additive draw below depends on that order.
    particleData.clear();
    for (const auto* list : {&alpha, &additive})
        for (const Entry& e : *list) {
            const ParticleInstance& p = *e.p;
            particleData.push_back({{p.position.x, p.position.y, p.position.z, p.size},
                                    {p.color.r, p.color.g, p.color.b, p.color.a},
                                    {p.rotation, static_cast<float>(static_cast<int>(p.shape))}});
        }
    if (particleData.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleData.size() * sizeof(ParticleData)), particleData.data(),
                 GL_STREAM_DRAW);
    particles.Use();
    particles.Set("u_viewProj", vp);
    // The inverse view matrix holds the camera's axes in world space; its right and up vectors
    // turn the quads towards the viewer.
    const Matrix4x4 camWorld = view.inverse();
    particles.Set("u_camRight", Column(camWorld, 0).normalized());
    particles.Set("u_camUp", Column(camWorld, 1).normalized());
    particles.Set("u_cameraPos", frame.camera.position);
    particles.Set("u_fogColor", frame.fog.color);
    particles.Set("u_fog", frame.fog.start, frame.fog.end, frame.fog.enabled ? 1.0f : 0.0f);
    particles.Set("u_nearFar", nearClip, farClip);
    glBindVertexArray(particleVao);
    glDisable(GL_CULL_FACE);
    // Particles are tested against depth but do not write it, or the corners of one quad would cut
    // into the next.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    if (!alpha.empty()) {
        // The separate alpha factors make coverage add up in the target instead of being
        // multiplied by itself.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        particles.Set("u_additive", 0);
        glDrawArraysInstanced(GL_TRIANGLE_FAN, 0, 4, static_cast<GLsizei>(alpha.size()));
        ++stats.drawCalls;
    }
    if (!additive.empty()) {
        glBlendFunc(GL_ONE, GL_ONE);
        particles.Set("u_additive", 1);
        glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
        // The additive particles start after the alpha ones: with 30 of those, at 30 * 40 = 1200
        // bytes. The attribute pointers are moved there, as in BindInstances.
        const size_t base = alpha.size() * sizeof(ParticleData);
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleData), reinterpret_cast<void*>(base + offsetof(ParticleData, posSize)));
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleData), reinterpret_cast<void*>(base + offsetof(ParticleData, color)));
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(ParticleData), reinterpret_cast<void*>(base + offsetof(ParticleData, rotShape)));
        glDrawArraysInstanced(GL_TRIANGLE_FAN, 0, 4, static_cast<GLsizei>(additive.size()));
        // particleVao remembers its pointers, so they go back to the start; otherwise the next
        // frame's alpha particles would be read from this offset.
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleData), reinterpret_cast<void*>(offsetof(ParticleData, posSize)));
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleData), reinterpret_cast<void*>(offsetof(ParticleData, color)));
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(ParticleData), reinterpret_cast<void*>(offsetof(ParticleData, rotShape)));
        ++stats.drawCalls;
    }
    stats.particles = static_cast<int>(particleData.size());
    stats.triangles += static_cast<int>(particleData.size()) * 2;
    glBindVertexArray(0);
}

GpuRenderer::GpuRenderer() : impl_(std::make_unique<Impl>()) {}
GpuRenderer::~GpuRenderer() = default;

// Returns a renderer ready for use, or null with the reason in error. If Init stops half way, the
// unique_ptr destroys the renderer, and Impl deletes whatever GL objects it had made.
std::unique_ptr<GpuRenderer> GpuRenderer::Create(std::string& error) {
    if (!gl::ContextUsable()) {
        error = "renderer: an OpenGL 3.3 core context must be current";
        return nullptr;
    }
    std::unique_ptr<GpuRenderer> r(new GpuRenderer());
    if (!r->impl_->Init(error)) return nullptr;
    return r;
}

// Checks the mesh, interleaves it and records its whole vertex layout in one vertex array, so a
// draw only has to bind that and move the instance pointers. The checks come before the first GL
// object, so a refused mesh leaves nothing to free; the id is then 0.
MeshId GpuRenderer::UploadMesh(const MeshData& mesh, std::string& error) {
    if (!ValidateMesh(mesh, error)) return {};
    if (mesh.indices.empty()) {
        error = "mesh: no triangles";
        return {};
    }
    // Indices run from 0 to kMaxRigBones - 1, so the limit itself is refused too.
    for (const uint8_t b : mesh.bones)
        if (b >= kMaxRigBones) {
            error = "mesh: bone index " + std::to_string(b) + " is beyond the " + std::to_string(kMaxRigBones) + " a rig can have";
            return {};
        }
    std::vector<GpuVertex> verts(mesh.positions.size());
    // One index reads all the arrays, so normals, colours and uvs must be as long as positions by
    // now. A mesh without bones gets bone 0 throughout.
    for (size_t i = 0; i < verts.size(); ++i) {
        const Vector3 &p = mesh.positions[i], &n = mesh.normals[i];
        const Color& c = mesh.colors[i];
        verts[i] = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)},
                    {mesh.uvs[i].x, mesh.uvs[i].y}, mesh.bones.empty() ? 0.0f : static_cast<float>(mesh.bones[i])};
    }
    GpuMesh g;
    glGenVertexArrays(1, &g.vao);
    glBindVertexArray(g.vao);
    glGenBuffers(1, &g.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(GpuVertex)), verts.data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(GpuVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, normal)));
    glEnableVertexAttribArray(2);
    // The bytes are normalised: the shader sees 255 as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, uv)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, bone)));
    glBindBuffer(GL_ARRAY_BUFFER, impl_->instanceVbo);
    // Enabling and the divisor are stored per vertex array, so they are set once here;
    // BindInstances changes only the offsets later.
    for (GLuint a = kInstanceAttrib; a < kInstanceAttrib + 6; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    impl_->BindInstances(g, 0);
    glGenBuffers(1, &g.ebo);
    // Bound while g.vao is current, so that the vertex array remembers its index buffer.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)), mesh.indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
    for (int s = 0; s < mesh.SubMeshCount(); ++s) g.subMeshes.push_back(mesh.GetSubMesh(s));
    g.bounds = ComputeBounds(mesh);
    g.triangles = mesh.TriangleCount();
    g.rig = !mesh.bones.empty();
    g.live = true;
    // Reuse a released slot so ids stay small.
    for (size_t i = 1; i < impl_->meshes.size(); ++i)
        if (!impl_->meshes[i].live) {
            impl_->meshes[i] = std::move(g);
            return {static_cast<uint32_t>(i)};
        }
    impl_->meshes.push_back(std::move(g));
    return {static_cast<uint32_t>(impl_->meshes.size() - 1)};
}

// Unknown, zero and already released ids are ignored. The slot may go to the next upload, so an id
// kept after its release can come to name another mesh.
void GpuRenderer::ReleaseMesh(MeshId id) {
    if (id.value == 0 || id.value >= impl_->meshes.size()) return;
    GpuMesh& m = impl_->meshes[id.value];
    if (!m.live) return;
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ebo);
    // The default value has live = false, which makes SortItems reject the id and UploadMesh reuse
    // the slot.
    m = GpuMesh{};
}

int GpuRenderer::MeshTriangles(MeshId id) const {
    return id.value < impl_->meshes.size() && impl_->meshes[id.value].live ? impl_->meshes[id.value].triangles : 0;
}

// Checks the picture and puts it into the first free slot, or at the end of the list. The id is 0
// on failure, which draws untextured.
TextureId GpuRenderer::UploadTexture(const Bitmap& bitmap, std::string& error, bool smooth, bool repeat) {
    // Four bytes a pixel: a 2 x 2 picture must have exactly 16. GL reads that many from the
    // pointer without knowing where the data ends.
    if (bitmap.empty() || bitmap.rgba.size() != static_cast<size_t>(bitmap.width) * bitmap.height * 4) {
        error = "texture: the picture is empty or its pixels do not match its size";
        return {};
    }
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (bitmap.width > maxSize || bitmap.height > maxSize) {
        error = "texture: " + std::to_string(bitmap.width) + "x" + std::to_string(bitmap.height) + " is larger than the GPU allows";
        return {};
    }
    // A smooth texture also gets mipmaps; the other kind keeps hard pixels at each distance.
    const GLuint t = gl::MakeTexture(bitmap.width, bitmap.height, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.rgba.data(), smooth,
                                     repeat, smooth);
    auto& tex = impl_->textures;
    for (size_t i = 1; i < tex.size(); ++i)
        if (tex[i] == 0) {
            tex[i] = t;
            return {static_cast<uint32_t>(i)};
        }
    tex.push_back(t);
    return {static_cast<uint32_t>(tex.size() - 1)};
}

// A zero marks the slot free. Items that still name it draw untextured until the slot is filled
// again.
void GpuRenderer::ReleaseTexture(TextureId id) {
    auto& tex = impl_->textures;
    if (id.value == 0 || id.value >= tex.size() || tex[id.value] == 0) return;
    glDeleteTextures(1, &tex[id.value]);
    tex[id.value] = 0;
}

// Takes effect at the next Render: the passes read the preset anew each frame, and targets and
// water grid are rebuilt when their size or detail differs.
void GpuRenderer::SetQuality(const QualityPreset& quality) { impl_->quality = quality; }
const QualityPreset& GpuRenderer::Quality() const { return impl_->quality; }
const RenderStats& GpuRenderer::Stats() const { return impl_->stats; }
const Font* GpuRenderer::UiFont() const { return impl_->font.get(); }

// Copies the last rendered frame from the back buffer, so call it after Render and before the
// buffers are swapped. Before the first Render the size is 0 and the picture comes back empty.
Bitmap GpuRenderer::ReadPixels() const {
    Bitmap out(impl_->lastWidth, impl_->lastHeight, Color::clear());
    if (out.empty()) return out;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<uint8_t> rows(out.rgba.size());
    glReadPixels(0, 0, out.width, out.height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    const size_t stride = static_cast<size_t>(out.width) * 4;
    // GL delivers the bottom row first. In a picture three rows high, row 0 takes row 2 of the
    // data.
    for (int y = 0; y < out.height; ++y)
        std::copy_n(&rows[static_cast<size_t>(out.height - 1 - y) * stride], stride, &out.rgba[static_cast<size_t>(y) * stride]);
    return out;
}

// What the passes of one frame share: its sizes, camera, light, and where each list of draw
// items starts in the frame's instance buffer.
struct GpuRenderer::Impl::FrameState {
    // A reference, not a copy: the caller's frame must outlive the passes.
    const RenderFrame& frame;
    int width = 0, height = 0;  // the window
    int sw = 0, sh = 0;         // the scene target, after the resolution scale
    float nearClip = 0, farClip = 0;
    Matrix4x4 view{}, vp{};
    Frustum frustum{};
    float drawDistance = 0;
    Vector3 sunDir{}, toSun{};
    bool shadows = false;
    int shadowRes = 0;
    Matrix4x4 lightVp{}, shadowMatrix{};
    int variant = 0;                 // the scene and water programs' kind of shadow lookup
    gl::Program* scene[2] = {};      // untextured and textured scene programs
    size_t opaqueBase = 0, transparentBase = 0;
    bool dof = false;
};

// Works out what the passes share from the frame and the quality preset, clamping values that
// would break the matrices or targets. It touches no GL state. width and height must be above
// zero, which Render has checked, because the aspect ratio divides by height.
GpuRenderer::Impl::FrameState GpuRenderer::Impl::Prepare(const RenderFrame& frame, int width, int height) {
    const QualityPreset& q = quality;
    FrameState s{frame};
    s.width = width;
    s.height = height;
    // At scale 0.5 a window of 1280 x 720 gets a scene target of 640 x 360. The interface still
    // draws at the full size.
    const float scale = Mathf::Clamp(q.resolutionScale, 0.25f, 1.0f);
    s.sw = std::max(1, static_cast<int>(std::lround(width * scale)));
    s.sh = std::max(1, static_cast<int>(std::lround(height * scale)));

    // Camera.
    const CameraView& cam = frame.camera;
    // near stays above 0 and far beyond near, or the perspective matrix would divide by zero.
    s.nearClip = std::max(cam.nearClip, 0.01f);
    s.farClip = std::max(cam.farClip, s.nearClip + 0.1f);
    s.view = ViewMatrix(cam.position, cam.rotation);
    const Matrix4x4 proj = PerspectiveMatrix(cam.fieldOfView, static_cast<float>(width) / height, s.nearClip, s.farClip);
    s.vp = proj * s.view;
    s.frustum = Frustum::FromMatrix(s.vp);
    s.drawDistance = std::max(q.drawDistance, 1.0f);
    // A direction of no length cannot be normalised, so the light then shines straight down.
    s.sunDir = frame.sun.direction.sqrMagnitude() > 1e-8f ? frame.sun.direction.normalized() : Vector3::down();
    s.toSun = -s.sunDir;

    // Shadow volume: a box around the part of the view nearest the camera, snapped to whole
    // texels so that shadows do not crawl as the camera moves.
    s.shadows = q.shadows && frame.sun.shadows;
    s.shadowRes = Mathf::Clamp(q.shadowResolution, 256, 4096);
    if (s.shadows) {
        // A shadowDistance of 40 gives radius 20 and a centre 18 ahead. Looking across the light,
        // the box reaches from 2 behind the camera to 38 in front.
        const float shadowRadius = std::max(q.shadowDistance, 5.0f) * 0.5f;
        const Vector3 forward = cam.rotation * Vector3::forward();
        const Vector3 centre = cam.position + forward * (shadowRadius * 0.9f);
        // The up vector must not be parallel to the view direction, so a nearly vertical light
        // uses forward instead.
        const Quaternion lightRot =
            Quaternion::LookRotation(s.sunDir, std::fabs(s.sunDir.y) > 0.99f ? Vector3::forward() : Vector3::up());
        // Snapping happens in axes that turn with the light but do not move with the camera, so
        // the texel grid stays fixed in the world.
        const Matrix4x4 rotOnly = ViewMatrix(Vector3::zero(), lightRot);
        Vector3 c = rotOnly.MultiplyPoint(centre);
        // With radius 20 and 2048 texels, one texel covers 40 / 2048, about 0.02 units.
        const float texel = 2.0f * shadowRadius / s.shadowRes;
        c.x = std::floor(c.x / texel) * texel;
        c.y = std::floor(c.y / texel) * texel;
        const Vector3 snapped = rotOnly.inverse().MultiplyPoint(c);
        // The light's eye sits three radii before the centre, so things between the sun and the
        // box can still cast into it. Radius 20 gives a range of 120 and an eye 60 back.
        const float depthRange = shadowRadius * 6.0f;
        const Matrix4x4 lightView = ViewMatrix(snapped - s.sunDir * (depthRange * 0.5f), lightRot);
        s.lightVp = OrthographicMatrix(-shadowRadius, shadowRadius, -shadowRadius, shadowRadius, 0.0f, depthRange) * lightView;
        // Maps clip space from -1..1 to the 0..1 of texture lookups: -1 becomes 0 and 1 stays 1.
        // This relies on a new Matrix4x4 being the identity, as m[3][3] is not set here.
        Matrix4x4 bias;
        bias.m[0][0] = bias.m[1][1] = bias.m[2][2] = 0.5f;
        bias.m[3][0] = bias.m[3][1] = bias.m[3][2] = 0.5f;
        s.shadowMatrix = bias * s.lightVp;
    }
    // Rounds the wanted taps down to a variant that exists: 4 to 8 use the four-tap program, 9 and
    // more the nine-tap one, fewer than 4 a single tap. Without shadows it is 0.
    s.variant = s.shadows ? (q.shadowFilterTaps >= 9 ? 3 : q.shadowFilterTaps >= 4 ? 2 : 1) : 0;
    s.scene[0] = &scene[0][s.variant];
    s.scene[1] = &scene[1][s.variant];
    s.dof = q.depthOfField && frame.depthOfField.enabled;
    return s;
}

// Validates, culls and sorts the frame's items. The lists hold pointers into frame.items and
// meshes, so neither may change until the passes are done. One item can be both a caster and
// visible, and then takes two instances.
void GpuRenderer::Impl::SortItems(FrameState& s) {
    const RenderFrame& frame = s.frame;
    const Frustum shadowFrustum = Frustum::FromMatrix(s.lightVp);
    opaque.clear();
    transparent.clear();
    casters.clear();
    for (const DrawItem& item : frame.items) {
        const uint32_t id = item.mesh.value;
        const GpuMesh* mesh = id < meshes.size() && meshes[id].live ? &meshes[id] : nullptr;
        // The sum is made in 64 bits, so a huge offset cannot wrap round and pass as a valid
        // range.
        const bool bonesOk = item.boneCount == 0 ||
                             (item.boneCount <= kMaxRigBones && item.boneOffset + static_cast<uint64_t>(item.boneCount) <= frame.bones.size());
        if (!mesh || item.subMesh < 0 || item.subMesh >= static_cast<int>(mesh->subMeshes.size()) || !bonesOk) {
            ++stats.itemsRejected;
            continue;
        }
        const Vector3 centre = item.world.MultiplyPoint(mesh->bounds.center);
        // A rig's parts move away from its rest pose: give its bounds some room.
        const float radius = mesh->bounds.radius * MaxScale(item.world) * (mesh->rig ? 1.5f : 1.0f);
        const float distance = Vector3::Distance(centre, frame.camera.position);
        const uint32_t tex = item.material.mainTexture.value;
        const bool unlit = item.material.kind == ShaderKind::Unlit;
        // Packs what a shared draw call depends on: the mesh from bit 40, the sub-mesh from bit
        // 32, the texture from bit 1 and unlit in bit 0. A lit item with mesh 3, sub-mesh 1 and
        // texture 2 gets 3 << 40 | 1 << 32 | 4.
        const uint64_t key = (static_cast<uint64_t>(id) << 40) | (static_cast<uint64_t>(item.subMesh & 0xff) << 32) |
                             (static_cast<uint64_t>(tex & 0x7fffffff) << 1) | (unlit ? 1u : 0u);
        const Visible v{&item, mesh, distance, radius, key};
        const bool see = IsTransparent(item.material);
        // Tested before the camera culling, because something outside the view can still throw its
        // shadow into it. Transparent items cast none.
        if (s.shadows && item.castShadows && !see && shadowFrustum.IntersectsSphere(centre, radius)) casters.push_back(v);
        // The nearest point counts: at distance 110 with radius 20 an item is 90 away and stays
        // within a draw distance of 100.
        if (distance - radius > s.drawDistance || !s.frustum.IntersectsSphere(centre, radius)) {
            ++stats.itemsCulled;
            continue;
        }
        ++stats.itemsDrawn;
        (see ? transparent : opaque).push_back(v);
    }
    if (stats.itemsRejected != lastRejected && stats.itemsRejected > 0)
        Log::Warning("renderer: " + std::to_string(stats.itemsRejected) +
                     " draw items name an unknown mesh, sub-mesh or bone range; they are skipped");
    lastRejected = stats.itemsRejected;
    auto byKey = [](const Visible& a, const Visible& b) { return a.key < b.key; };
    // Brings equal keys together; DrawRuns only merges neighbours.
    std::sort(opaque.begin(), opaque.end(), byKey);
    std::sort(casters.begin(), casters.end(), byKey);
    // sortingOrder comes first, then the farthest item. The stable sort keeps ties in the frame's
    // order, so they do not flicker.
    std::stable_sort(transparent.begin(), transparent.end(), [](const Visible& a, const Visible& b) {
        if (a.item->sortingOrder != b.item->sortingOrder) return a.item->sortingOrder < b.item->sortingOrder;
        return a.distance > b.distance;
    });
}

void GpuRenderer::Impl::UploadInstances(FrameState& s) {
    // Every instance of the frame goes up in one buffer: casters, opaque, transparent.
    instances.clear();
    for (const auto* list : {&casters, &opaque, &transparent})
        for (const Visible& v : *list) instances.push_back(MakeInstance(*v.item));
    // The bases follow the order of the loop above: 5 casters and 20 opaque items give 5 and 25.
    // Changing that order means changing these and the 0 in ShadowPass.
    s.opaqueBase = casters.size();
    s.transparentBase = s.opaqueBase + opaque.size();
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    // Room for one instance is reserved even in an empty frame, so the buffer has storage.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(std::max<size_t>(instances.size(), 1) * sizeof(InstanceData)),
                 instances.empty() ? nullptr : instances.data(), GL_STREAM_DRAW);
}

// Besides drawing the shadow map, this sets the depth, culling and blend state that OpaquePass
// takes for granted. That is why the settings stand before the early return for frames without
// shadows.
void GpuRenderer::Impl::ShadowPass(const FrameState& s) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Must be on before any depth clear: glClear obeys the mask, and an earlier pass may have
    // turned it off.
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    if (!s.shadows || !shadowTarget.Ensure(s.shadowRes, s.shadowRes, false, true, true)) return;
    shadowTarget.Bind();
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth a little away from the light, so that surfaces do not shade
    // themselves in stripes.
    glPolygonOffset(1.5f, 3.0f);
    depth.Use();
    depth.Set("u_viewProj", s.lightVp);
    gl::Program* const depthOnly[2] = {&depth, &depth};
    DrawRuns(casters, 0, false, s.frame, depthOnly, true);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Clears the scene target and draws the opaque list front to back. The uniforms set here serve
// TransparentPass as well, which draws with the same two programs and does not set them again.
void GpuRenderer::Impl::OpaquePass(const FrameState& s) {
    const CameraView& cam = s.frame.camera;
    sceneTarget.Bind();
    const Color clear = cam.clear == ClearMode::Sky ? s.frame.sky.horizon : cam.background;
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, s.shadows ? shadowTarget.depth : 0);
    // Uniforms belong to a program, so both need them: DrawVisible may switch between the two at
    // any item.
    for (gl::Program* p : s.scene) {
        p->Use();
        p->Set("u_viewProj", s.vp);
        p->Set("u_mainTex", 0);
        SetLighting(*p, s.frame, s.toSun, s.shadowMatrix, 1.0f / s.shadowRes, s.nearClip, s.farClip);
    }
    DrawRuns(opaque, s.opaqueBase, true, s.frame, s.scene, false);
}

// Runs after the opaque items, so the depth test can spare the sky pixels they cover. With another
// clear mode the background colour stays.
void GpuRenderer::Impl::SkyPass(const FrameState& s) {
    const RenderFrame& frame = s.frame;
    if (frame.camera.clear != ClearMode::Sky) return;
    const GLuint cloudTexture = Clouds();
    // Lets through a fragment at depth 1, the value the target was cleared to, which GL_LESS would
    // refuse. Both depth settings are put back at the end for the passes after it.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    sky.Use();
    sky.Set("u_invViewProj", s.vp.inverse());
    sky.Set("u_cameraPos", frame.camera.position);
    sky.Set("u_zenith", frame.sky.zenith);
    sky.Set("u_horizon", frame.sky.horizon);
    sky.Set("u_ground", frame.sky.ground);
    sky.Set("u_sunTint", frame.sky.sun);
    sky.Set("u_toSun", s.toSun);
    // sunSize is the full width in degrees, so half of it is the angle from the centre: size 2
    // gives cos(1°), about 0.99985.
    const float sunCos = frame.sky.sunSize > 0 ? std::cos(frame.sky.sunSize * 0.5f * Mathf::Deg2Rad) : 1.0f;
    sky.Set("u_sky", sunCos, frame.sky.sunGlow, Mathf::Clamp01(frame.sky.clouds));
    sky.Set("u_cloudColor", frame.sky.cloud);
    sky.Set("u_time", frame.time);
    sky.Set("u_clouds", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, cloudTexture);
    // No attributes are read: the vertex shader has to place the three corners from the vertex
    // number.
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
}

void GpuRenderer::Impl::WaterPass(const FrameState& s) {
    const RenderFrame& frame = s.frame;
    if (frame.water.empty()) return;
    // The water reads the depth behind it for its colour and foam: copy the depth first.
    depthCopy.Ensure(s.sw, s.sh, false, true);
    // A shader must not sample the depth texture it is drawing against, hence the copy. A depth
    // blit needs equal formats; both targets come from Target::Ensure, which uses one depth
    // format.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneTarget.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, depthCopy.fbo);
    glBlitFramebuffer(0, 0, s.sw, s.sh, 0, 0, s.sw, s.sh, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    // Back to the scene target, since the copy left other framebuffers bound.
    sceneTarget.Bind();
    EnsureWater(quality.waterDetail);
    gl::Program& program = water[s.variant];
    program.Use();
    program.Set("u_viewProj", s.vp);
    SetLighting(program, frame, s.toSun, s.shadowMatrix, 1.0f / s.shadowRes, s.nearClip, s.farClip);
    program.Set("u_sceneDepth", 2);
    program.Set("u_viewport", static_cast<float>(s.sw), static_cast<float>(s.sh));
    program.Set("u_time", frame.time);
    program.Set("u_skyHorizon", frame.sky.horizon);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, depthCopy.depth);
    // Depth writes stay on, so transparent items and particles drawn later are hidden when they
    // lie under the surface.
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Lets the surface show from below as well.
    glDisable(GL_CULL_FACE);
    glBindVertexArray(waterVao);
    for (const WaterSurface& w : frame.water) {
        // The grid spans -1 to 1, so half sizes are passed: 10 x 6 gives 5 and 3. A negative size
        // counts as positive.
        program.Set("u_rect", w.centre.x, w.centre.z, std::fabs(w.size.x) * 0.5f, std::fabs(w.size.y) * 0.5f);
        program.Set("u_level", w.centre.y);
        program.Set("u_wave", w.waveHeight, w.waveLength, w.waveSpeed);
        program.Set4("u_shallow", w.shallow);
        program.Set4("u_deep", w.deep);
        program.Set("u_foam", w.foam);
        program.Set("u_depthFoam", w.depthFade, w.foamWidth);
        glDrawElements(GL_TRIANGLES, waterIndices, GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
        stats.triangles += waterIndices / 3;
    }
    glBindVertexArray(0);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// Draws the list one item at a time in its sorted order, without merging, since blending depends
// on that order.
void GpuRenderer::Impl::TransparentPass(const FrameState& s) {
    if (transparent.empty()) return;
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    // Steps along with the list, which works because UploadInstances wrote the transparent items
    // last and in this same order.
    size_t cursor = s.transparentBase;
    for (const Visible& v : transparent) {
        // Additive items brighten what is behind them by their colour times alpha; the others
        // cover it.
        if (v.item->material.kind == ShaderKind::Additive) glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        DrawVisible(v, cursor++, 1, s.frame, s.scene, false);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GpuRenderer::Impl::WorldCanvasPass(const FrameState& s) {
    if (s.frame.worldCanvases.empty()) return;
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    // Canvas y runs down and the world's y runs up, so the canvas is mirrored first. As in
    // Prepare, the rest of the matrix has to start as the identity.
    Matrix4x4 flip;
    flip.m[1][1] = -1.0f;
    for (const WorldCanvas& c : s.frame.worldCanvases) stats.drawCalls += ui->Draw(c.ui, s.vp * c.world * flip, Color::clear());
}

// Optional depth of field from a blurred quarter-size copy, then the scene onto the window.
void GpuRenderer::Impl::PostPass(const FrameState& s) {
    const RenderFrame& frame = s.frame;
    // The depth test stays off from here through InterfacePass; ShadowPass turns it on again in
    // the next frame.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glBindVertexArray(emptyVao);
    if (s.dof) {
        // A scene 1280 wide gives a blurred copy 320 wide, and never less than one pixel.
        blurred.Ensure(std::max(1, s.sw / 4), std::max(1, s.sh / 4), true, false);
        blurred.Bind();
        blur.Use();
        blur.Set("u_source", 0);
        blur.Set("u_texel", 1.0f / s.sw, 1.0f / s.sh);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, sceneTarget.color);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats.drawCalls;
    }
    // From here on drawing goes to the window, at its full size whatever the resolution scale.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, s.width, s.height);
    gl::Program& program = composite[s.dof ? 1 : 0];
    program.Use();
    program.Set("u_scene", 0);
    program.Set("u_blurred", 1);
    program.Set("u_depth", 2);
    program.Set("u_focus", std::max(frame.depthOfField.focalDistance, 0.0f), std::max(frame.depthOfField.focalRange, 0.0f),
                Mathf::Clamp01(frame.depthOfField.maxBlur));
    program.Set("u_nearFar", s.nearClip, s.farClip);
    program.Set4("u_tint", frame.overlay.tint);
    program.Set("u_vignette", Mathf::Clamp01(frame.overlay.vignette));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sceneTarget.color);
    glActiveTexture(GL_TEXTURE1);
    // Without depth of field the scene stands in, so that unit 1 still has a valid texture.
    glBindTexture(GL_TEXTURE_2D, s.dof ? blurred.color : sceneTarget.color);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, sceneTarget.depth);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    // These textures are drawn into again in the next frame, so they must not stay bound for
    // sampling. The order leaves unit 0 active.
    for (GLenum unit : {GL_TEXTURE2, GL_TEXTURE1, GL_TEXTURE0}) {
        glActiveTexture(unit);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
}

// The interface at full size, then the fade over everything.
void GpuRenderer::Impl::InterfacePass(const FrameState& s) {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
    // Bottom is h and top is 0, which puts the origin at the upper left with y down: point (0, 0)
    // lands at (-1, 1) in clip space.
    const Matrix4x4 screen = OrthographicMatrix(0, w, h, 0, -1, 1);
    stats.drawCalls += ui->Draw(s.frame.ui, screen, s.frame.overlay.fade, w, h);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

// Draws one frame into the window's back buffer; swapping is left to the caller. A window without
// area only clears the stats, and ReadPixels keeps the earlier size.
void GpuRenderer::Render(const RenderFrame& frame, int width, int height) {
    Impl& r = *impl_;
    r.stats = {};
    if (width <= 0 || height <= 0) return;
    r.lastWidth = width;
    r.lastHeight = height;
    Impl::FrameState s = r.Prepare(frame, width, height);
    if (!r.sceneTarget.Ensure(s.sw, s.sh, true, true)) {
        Log::Error("renderer: cannot create the scene target");
        return;
    }
    // Each step needs the one before: sorting fixes the list positions, the upload turns them into
    // instance offsets, and the shadow map must be full before the scene samples it. Blended
    // things follow the opaque ones so that there is something to blend with.
    r.SortItems(s);
    r.UploadInstances(s);
    r.ShadowPass(s);
    r.OpaquePass(s);
    r.SkyPass(s);
    r.WaterPass(s);
    r.TransparentPass(s);
    r.DrawParticles(frame, s.vp, s.view, s.nearClip, s.farClip);
    r.WorldCanvasPass(s);
    r.PostPass(s);
    r.InterfacePass(s);
}

}  // namespace sj
