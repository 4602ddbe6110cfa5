// The showcase scene as the program would show it: read through the scene loader, built into an
// engine with the renderer offscreen (Mesa's software GL), drawn and read back. Also leaves the
// picture at ${build}/showcase.png to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "game/content/content.h"
#include "platform/core/class_wide.h"
#include "platform/core/engine.h"
#include "platform/data/scene_loader.h"
#include "platform/render/bitmap.h"
#include "platform/render/camera.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_system.h"
#include "platform/ui/canvas.h"

namespace sj {
namespace {

constexpr int kW = 1280, kH = 720;

bool Bluish(const Color& c) { return c.b > c.r + 0.1f && c.b > 0.35f; }
bool Green(const Color& c) { return c.g > c.r + 0.25f && c.g > c.b + 0.25f; }
bool Red(const Color& c) { return c.r > c.g + 0.3f && c.r > c.b + 0.3f; }

std::string Describe(const Color& c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// One engine with the showcase in it, run for `frames` frames of a 60th of a second.
class ShowcaseRun {
public:
    explicit ShowcaseRun(int frames) {
        ClassWideBase::ResetAll();
        RenderSettings::Reset();
        RegisterGameContent();
        WindowOptions w;
        w.width = kW, w.height = kH, w.offscreen = true, w.vsync = false;
        std::string error;
        render_ = RenderSystem::Install(engine_, w, error);
        if (!render_) {
            error_ = "no renderer: " + error;
            return;
        }
        const PreparedScene scene = PrepareScene(SceneFiles::Directory(SWAMPJAW_ASSETS_DIR), "Showcase");
        if (!scene.ok()) {
            error_ = scene.ErrorText();
            return;
        }
        roots_ = scene.Build(engine_);
        engine_.RunFrames(frames, 1.0 / 60.0);
    }
    ~ShowcaseRun() { RenderSettings::Reset(); }

    const std::string& error() const { return error_; }
    Bitmap Picture() {
        render_->Render();
        return render_->renderer().ReadPixels();
    }
    GameObject* Find(const std::string& path) {
        for (GameObject* r : roots_) {
            const std::string name = "/" + r->name();
            if (path == name) return r;
            if (path.rfind(name + "/", 0) == 0)
                if (Transform* t = r->transform().Find(path.substr(name.size() + 1))) return &t->gameObject();
        }
        return nullptr;
    }
    RenderSystem& render() { return *render_; }

private:
    Engine engine_;
    RenderSystem* render_ = nullptr;
    std::vector<GameObject*> roots_;
    std::string error_;
};

class ShowcaseTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "offscreen", 1); }
};

TEST_F(ShowcaseTest, TheSceneDrawsABeachGameWithItsHud) {
    ShowcaseRun run(30);
    ASSERT_EQ(run.error(), "");
    std::string error;
    const std::string png = std::string(SWAMPJAW_BINARY_DIR) + "/showcase.png";
    ASSERT_TRUE(run.render().Screenshot(png, error)) << error;
    const Bitmap shot = run.Picture();
    ASSERT_EQ(shot.width, kW);
    ASSERT_EQ(shot.height, kH);

    // Sky over the hills at the top centre, open water across the bottom.
    for (const int x : {kW / 2 - 100, kW / 2 + 40})
        EXPECT_TRUE(Bluish(shot.Get(x, 150))) << "sky at x " << x << ": " << Describe(shot.Get(x, 150));
    for (const int x : {420, 640, 880})
        EXPECT_TRUE(Bluish(shot.Get(x, kH - 20))) << "water at x " << x << ": " << Describe(shot.Get(x, kH - 20));

    // The HUD's health bar (255 wide from x = 80, at y 36..62) is 72% full: green up to there.
    const int barY = 49;
    EXPECT_TRUE(Green(shot.Get(80 + static_cast<int>(255 * 0.1f), barY))) << Describe(shot.Get(105, barY));
    EXPECT_TRUE(Green(shot.Get(80 + static_cast<int>(255 * 0.68f), barY)));
    EXPECT_FALSE(Green(shot.Get(80 + static_cast<int>(255 * 0.78f), barY)));
    EXPECT_FALSE(Green(shot.Get(80 + static_cast<int>(255 * 0.95f), barY)));

    // The boar's bar floats in the world, 35% full: red on its left, not on its right.
    GameObject* bar = run.Find("/Wildlife/Boar Health");
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->GetComponent<Canvas>(), nullptr);
    const Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    const Matrix4x4 toWorld = bar->transform().localToWorldMatrix();
    auto onScreen = [&](float canvasX) {
        const Vector3 p = cam->WorldToScreenPoint(toWorld.MultiplyPoint({canvasX, 0, 0}));
        return shot.Get(static_cast<int>(p.x), kH - 1 - static_cast<int>(p.y));
    };
    EXPECT_TRUE(Red(onScreen(-40))) << Describe(onScreen(-40));
    EXPECT_TRUE(Red(onScreen(-20))) << Describe(onScreen(-20));
    EXPECT_FALSE(Red(onScreen(10))) << Describe(onScreen(10));
    EXPECT_FALSE(Red(onScreen(40))) << Describe(onScreen(40));
}

TEST_F(ShowcaseTest, TheSameRunGivesTheSameImage) {
    Bitmap first, second;
    {
        ShowcaseRun run(12);
        ASSERT_EQ(run.error(), "");
        first = run.Picture();
    }
    {
        ShowcaseRun run(12);
        ASSERT_EQ(run.error(), "");
        second = run.Picture();
    }
    ASSERT_EQ(first.rgba.size(), second.rgba.size());
    EXPECT_TRUE(first.rgba == second.rgba);
}

}  // namespace
}  // namespace sj
