// Draws the showcase offscreen and writes it as a PNG, to look at the renderer's output.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/content/models.h"
#include "game/content/showcase.h"
#include "platform/render/gpu_renderer.h"
#include "platform/render/primitives.h"
#include "platform/render/window.h"

namespace {

// Every model in a row on a plain floor, close up, to judge their look.
sj::RenderFrame ModelSheet(sj::GpuRenderer& r, float yawDeg) {
    using namespace sj;
    RenderFrame f;
    f.sky = *FindSky("Day");
    f.camera.position = {0, 3.2f, -9.5f};
    f.camera.rotation = Quaternion::LookRotation(Vector3{0, 0.9f, 0} - f.camera.position);
    f.camera.fieldOfView = 50;
    f.fog.enabled = false;
    f.sun.direction = Vector3{0.5f, -0.75f, 0.45f}.normalized();
    f.sun.intensity = 0.78f;
    f.ambient.intensity = 0.65f;
    std::string error;
    // Models and mesh ids are statics filled on the first call alone, so later calls reuse ids
    // made by the first call's renderer and must pass that same renderer.
    static std::vector<MeshId> ids;
    static std::vector<ModelData> models;
    if (models.empty()) {
        models = {AlligatorModel(), PersonModel(PersonLookFromSeed(1)), PersonModel(PersonLookFromSeed(4)), DeerModel(), BoarModel(),
                  RockModel(3), BushModel(2)};
        for (const ModelData& m : models) ids.push_back(r.UploadMesh(BuildRigMesh(m), error));
        // The floor goes in last, after one id per model, so ids[i] belongs to models[i] and
        // ids.back() is the floor.
        ids.push_back(r.UploadMesh(Plane(40, 20, 1, 1, Color{0.85f, 0.8f, 0.7f}), error));
    }
    // One x per entry of the model list, in the same order. A model added there needs an x here
    // too, or xs[i] reads past the end.
    const float xs[] = {-5.0f, -2.4f, -1.2f, 0.6f, 2.6f, 4.3f, 5.8f};
    for (size_t i = 0; i < models.size(); ++i) {
        // The mesh is built again just to count its submeshes. Each submesh becomes its own item,
        // and all items of a model share one transform.
        const MeshData probe = BuildRigMesh(models[i]);
        for (int s = 0; s < probe.SubMeshCount(); ++s) {
            DrawItem item;
            item.mesh = ids[i];
            item.subMesh = s;
            item.world = Matrix4x4::TRS({xs[i], 0, 0}, Quaternion::Euler(0, yawDeg, 0), Vector3::one());
            f.items.push_back(item);
        }
    }
    DrawItem floor;
    floor.mesh = ids.back();
    f.items.push_back(floor);
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: render_demo OUT.png [WxH] [quality name] [seed] [time]\n");
        return 2;
    }
    int w = 1280, h = 720;
    // Both numbers must be read: "1280" alone gives 1 and is refused, while leaving the argument
    // out keeps 1280x720. Bad arguments exit with 2, failed work with 1.
    if (argc > 2 && std::sscanf(argv[2], "%dx%d", &w, &h) != 2) {
        std::fprintf(stderr, "render_demo: size must look like 1280x720\n");
        return 2;
    }
    const std::string quality = argc > 3 ? argv[3] : "Ultra";
    // Text without digits parses as 0, so "abc" means seed 0, not the default of 1.
    const unsigned seed = argc > 4 ? static_cast<unsigned>(std::strtoul(argv[4], nullptr, 10)) : 1u;
    const float time = argc > 5 ? std::strtof(argv[5], nullptr) : 2.0f;

    std::string error;
    auto window = sj::Window::Open({w, h, "Swampjaw demo", true, false, false}, error);
    if (!window) return std::fprintf(stderr, "%s\n", error.c_str()), 1;
    auto renderer = sj::GpuRenderer::Create(error);
    if (!renderer) return std::fprintf(stderr, "%s\n", error.c_str()), 1;
    const int q = sj::QualityIndex(quality);
    // The preset index is checked before use, as an unknown name gives a negative one.
    if (q < 0) return std::fprintf(stderr, "render_demo: no quality preset '%s'\n", quality.c_str()), 2;
    renderer->SetQuality(sj::GetQualityPreset(q));
    auto showcase = sj::Showcase::Load(*renderer, seed, error);
    if (!showcase) return std::fprintf(stderr, "%s\n", error.c_str()), 1;
    int dw = 0, dh = 0;
    // The frame, the render call and the printed line use the drawable's size, which need not
    // equal the requested w by h.
    window->DrawableSize(dw, dh);
    // When set, the variable's value is the models' yaw in degrees: "30" turns each by 30, and
    // text that is no number gives 0. The showcase is loaded either way.
    const char* sheet = std::getenv("SJ_MODEL_SHEET");
    renderer->Render(sheet ? ModelSheet(*renderer, std::strtof(sheet, nullptr)) : showcase->Frame(time, dw, dh), dw, dh);
    const sj::RenderStats& s = renderer->Stats();
    std::printf("%dx%d %s: %d triangles (+%d in shadows), %d draw calls, %d items drawn, %d culled, %d particles\n", dw, dh,
                quality.c_str(), s.triangles, s.shadowTriangles, s.drawCalls, s.itemsDrawn, s.itemsCulled, s.particles);
    if (!sj::WritePng(renderer->ReadPixels(), argv[1], error)) return std::fprintf(stderr, "%s\n", error.c_str()), 1;
    return 0;
}
