/*
 * Gives a test suite one offscreen window, one renderer on its GL context and two unit meshes, all
 * made once because they are static. A test starts from Plain(), adds items made by Cube(), hands
 * the frame to Draw() and gets back a Bitmap of the window's size. At() then finds the pixel of a
 * world point with the camera of the same frame, and Diff() or CountDiffering() compares colours
 * or whole pictures.
 */
#pragma once
// The GL renderer drawn offscreen (SDL's offscreen video driver on Mesa's software GL) and read
// back: one window and renderer for a whole suite, plain frames and pixel comparisons.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/render/camera_math.h"
#include "platform/render/gpu_renderer.h"
#include "platform/render/primitives.h"
#include "platform/render/quality.h"
#include "platform/render/window.h"

namespace sj {

constexpr int kW = 256, kH = 144;

inline float Diff(const Color& a, const Color& b) {
    return std::max(std::fabs(a.r - b.r), std::max(std::fabs(a.g - b.g), std::fabs(a.b - b.b)));
}

// Counts pixels, not bytes: the red, green and blue differences are summed and alpha is ignored.
// Differences of 4, 4 and 4 make 12 and do not count; 5, 4 and 4 do.
inline int CountDiffering(const Bitmap& a, const Bitmap& b) {
    int n = 0;
    for (size_t i = 0; i < a.rgba.size() && i < b.rgba.size(); i += 4)
        n += std::abs(a.rgba[i] - b.rgba[i]) + std::abs(a.rgba[i + 1] - b.rgba[i + 1]) + std::abs(a.rgba[i + 2] - b.rgba[i + 2]) > 12;
    return n;
}

class RenderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // SDL reads the driver name when its video part starts, so this comes before the window
        // opens.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        window_ = Window::Open({kW, kH, "render tests", true, false, false}, error).release();
        ASSERT_NE(window_, nullptr) << error;
        renderer_ = GpuRenderer::Create(error).release();
        ASSERT_NE(renderer_, nullptr) << error;
        cube_ = renderer_->UploadMesh(Box({1, 1, 1}, Color::white()), error);
        plane_ = renderer_->UploadMesh(Plane(1, 1, 1, 1, Color::white()), error);
        ASSERT_TRUE(cube_.valid() && plane_.valid()) << error;
    }
    static void TearDownTestSuite() {
        delete renderer_;  // its GL objects go before the context
        delete window_;
        renderer_ = nullptr;
        window_ = nullptr;
    }
    // Tests share the window and renderer, so a size or preset left by the one before is undone
    // here.
    void SetUp() override {
        window_->Resize(kW, kH);
        renderer_->SetQuality(GetQualityPreset(QualityIndex("Medium")));
    }

    // Black background, no fog, no vignette: colours come out as given.
    static RenderFrame Plain() {
        RenderFrame f;
        f.camera.position = {0, 0, -10};
        f.camera.clear = ClearMode::SolidColor;
        f.camera.background = Color::black();
        f.fog.enabled = false;
        return f;
    }
    static DrawItem Cube(const Vector3& at, const Color& color, ShaderKind kind = ShaderKind::Unlit, float size = 1) {
        DrawItem item;
        item.mesh = cube_;
        item.material.kind = kind;
        item.material.color = color;
        item.world = Matrix4x4::TRS(at, Quaternion::identity(), {size, size, size});
        return item;
    }
    static Bitmap Draw(const RenderFrame& f) {
        int w = 0, h = 0;
        window_->DrawableSize(w, h);
        renderer_->Render(f, w, h);
        return renderer_->ReadPixels();
    }
    // The pixel where a world point lands for this frame's camera.
    static Color At(const Bitmap& b, const RenderFrame& f, const Vector3& world) {
        const Matrix4x4 view = ViewMatrix(f.camera.position, f.camera.rotation);
        const Matrix4x4 proj = PerspectiveMatrix(f.camera.fieldOfView, static_cast<float>(b.width) / b.height, f.camera.nearClip,
                                                 f.camera.farClip);
        const Vector3 v = WorldToViewport(view, proj, world);
        // Viewport y grows upwards and bitmap rows grow downwards, hence 1 - v.y. The middle,
        // (0.5, 0.5), becomes pixel (128, 72) of 256x144. The point must be in view.
        return b.Get(static_cast<int>(v.x * b.width), static_cast<int>((1.0f - v.y) * b.height));
    }

    static inline Window* window_ = nullptr;
    static inline GpuRenderer* renderer_ = nullptr;
    static inline MeshId cube_, plane_;
};

}  // namespace sj
