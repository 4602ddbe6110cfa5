// The GL renderer drawn offscreen (SDL's offscreen video driver on Mesa's software GL) and read
// back: what lands where on the picture.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/camera_math.h"
#include "platform/render/gpu_renderer.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/render/procedural_textures.h"
#include "platform/render/quality_settings.h"
#include "platform/render/render_system.h"
#include "platform/render/window.h"
#include "platform/render/gl_util.h"
#include "tests/platform/render/render_fixture.h"

namespace sj {
namespace {

TEST_F(RenderTest, ObjectsOfKnownColourLandWhereTheCameraPutsThem) {
    RenderFrame f = Plain();
    // Each colour has a place of its own, so a mirrored or swapped axis would put a wrong colour
    // under at least one of the points.
    const struct { Vector3 at; Color color; } cubes[] = {
        {{-4, 0, 0}, Color::red()}, {{0, 2.5f, 0}, Color::green()}, {{4, 0, 0}, Color::blue()}, {{0, -2.5f, 3}, Color{1, 1, 0}}};
    for (const auto& c : cubes) f.items.push_back(Cube(c.at, c.color));
    const Bitmap shot = Draw(f);
    // The pixel reads below take this picture size for granted, so another size ends the test.
    ASSERT_EQ(shot.width, kW);
    for (const auto& c : cubes) EXPECT_LT(Diff(At(shot, f, c.at), c.color), 0.05f) << c.at.x << "," << c.at.y;
    EXPECT_LT(Diff(shot.Get(2, 2), Color::black()), 0.02f);
    // A point between the red cube and the middle stays black, so the cubes have not grown or
    // smeared across the picture.
    EXPECT_LT(Diff(At(shot, f, {-2, 0, 0}), Color::black()), 0.02f);

    // Turned a quarter to the right, the camera looks down +X.
    f.camera.position = {};
    f.camera.rotation = Quaternion::Euler(0, 90, 0);
    // The red cube is now straight ahead. The blue one lies a quarter turn to the left of the
    // view, outside the frustum, and accounts for the one culled item.
    f.items = {Cube({8, 0, 0}, Color::red()), Cube({0, 0, 8}, Color::blue())};
    const Bitmap turned = Draw(f);
    EXPECT_LT(Diff(turned.Get(kW / 2, kH / 2), Color::red()), 0.05f);
    EXPECT_EQ(renderer_->Stats().itemsCulled, 1);
}

// Textures average their own mip levels: level for level what the GL's glGenerateMipmap makes
// (on the software GL the tests draw with, byte for byte), square or not, one channel or four.
TEST_F(RenderTest, MipLevelsAreTheOnesTheGlWouldMake) {
    const std::string glName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const int slack = glName.find("llvmpipe") != std::string::npos ? 0 : 1;  // other GLs round as they like
    struct Case { int w, h; GLenum internal, format; int channels; };
    // The oblong sizes make one side reach 1 before the other: 128x8 passes through 16x1 and then
    // shrinks in width alone.
    const Case cases[] = {{64, 64, GL_RGBA8, GL_RGBA, 4}, {128, 8, GL_R8, GL_RED, 1}, {4, 32, GL_RGBA8, GL_RGBA, 4}};
    uint32_t seed = 7;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " x" + std::to_string(c.channels));
        std::vector<uint8_t> texels(static_cast<size_t>(c.w) * c.h * c.channels);
        // A linear congruential generator that relies on unsigned wraparound. Its top byte is used
        // because the low bits repeat after short periods. The fixed seed gives the same texels on
        // each run.
        for (uint8_t& t : texels) t = static_cast<uint8_t>((seed = seed * 1664525u + 1013904223u) >> 24);
        const GLuint ours = gl::MakeTexture(c.w, c.h, c.internal, c.format, GL_UNSIGNED_BYTE, texels.data(), true, false, true);
        GLuint theirs = 0;
        glGenTextures(1, &theirs);
        glBindTexture(GL_TEXTURE_2D, theirs);
        // The reference texture gets the same texels as level 0, so differences further down come
        // from the averaging.
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(c.internal), c.w, c.h, 0, c.format, GL_UNSIGNED_BYTE, texels.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        // The buffers below hold w * h * channels bytes without gaps. The default alignment of 4
        // would pad rows whose length is not a multiple of four.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        // Sizes are halved at the top of the body, so the first pass reads level 1. For 128x8 the
        // loop visits seven levels, from 64x4 down to 1x1.
        for (int lod = 1, w = c.w, h = c.h; w > 1 || h > 1; ++lod) {
            // The shorter side stays at 1 while the longer one goes on halving; a size of 0 would
            // leave the buffers empty.
            w = std::max(1, w / 2), h = std::max(1, h / 2);
            std::vector<uint8_t> a(static_cast<size_t>(w) * h * c.channels), b(a.size());
            glBindTexture(GL_TEXTURE_2D, ours);
            glGetTexImage(GL_TEXTURE_2D, lod, c.format, GL_UNSIGNED_BYTE, a.data());
            glBindTexture(GL_TEXTURE_2D, theirs);
            glGetTexImage(GL_TEXTURE_2D, lod, c.format, GL_UNSIGNED_BYTE, b.data());
            int worst = 0;
            // The bytes are promoted to int before the subtraction, so a negative difference does
            // not wrap around.
            for (size_t i = 0; i < a.size(); ++i) worst = std::max(worst, std::abs(a[i] - b[i]));
            EXPECT_LE(worst, slack) << "level " << lod;
        }
        glDeleteTextures(1, &ours);
        glDeleteTextures(1, &theirs);
    }
}

// Programs put off to their first use: built then, and one that can't be says so once.
TEST_F(RenderTest, ProgramsBuildAtTheirFirstUse) {
    const char* vs = "void main() { gl_Position = vec4(0.0); }\n";
    const char* fs = "out vec4 c;\nvoid main() { c = vec4(1.0); }\n";
    gl::Program good, bad;
    good.BuildOnFirstUse(vs, fs, "", "", "plain");
    bad.BuildOnFirstUse(vs, "void main() { this is not glsl }\n", "", "", "broken");
    // The capture starts after both programs are registered, so it holds what Use itself reports.
    LogCapture log;
    good.Use();
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_NE(current, 0);
    EXPECT_TRUE(log.Lines().empty()) << ::testing::PrintToString(log.Lines());
    // The second Use must not compile or complain again: the failure is remembered, and the log
    // ends with one line.
    bad.Use();
    bad.Use();
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    // A program that failed leaves none bound. Were the good one still current, later draws would
    // quietly use the wrong shader.
    EXPECT_EQ(current, 0);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("renderer: the broken shader does not build: fragment shader:"), std::string::npos) << log.Lines()[0];
    // GL keeps its error flags until they are read, so errors raised here would otherwise show up
    // in a later check on the same context.
    while (glGetError() != GL_NO_ERROR) {
    }
    glUseProgram(0);
}

TEST_F(RenderTest, UiImageFillCoversItsShareOfTheRect) {
    const UiRect rect{48, 32, 120, 72};
    // share is the expected lit part of the rect. filled and empty are points given as fractions
    // of it, with y growing downwards, and -1 means there is no such point. A quarter of
    // Radial360, clockwise from the bottom, lights the lower left: (0.2, 0.8) is lit and (0.2,
    // 0.2) is not. FillMethod::None ignores its amount of 0.3 and fills the whole rect.
    const struct { FillMethod method; float amount; int origin; bool clockwise; float share; Vector2 filled, empty; } cases[] = {
        {FillMethod::Horizontal, 0.5f, 0, true, 0.5f, {0.2f, 0.5f}, {0.8f, 0.5f}},
        {FillMethod::Horizontal, 0.5f, 1, true, 0.5f, {0.8f, 0.5f}, {0.2f, 0.5f}},
        {FillMethod::Vertical, 0.5f, 0, true, 0.5f, {0.5f, 0.8f}, {0.5f, 0.2f}},   // from the bottom
        {FillMethod::Vertical, 0.5f, 1, true, 0.5f, {0.5f, 0.2f}, {0.5f, 0.8f}},   // from the top
        {FillMethod::Radial360, 0.5f, 0, true, 0.5f, {0.2f, 0.5f}, {0.8f, 0.5f}},  // bottom, clockwise: the left half
        {FillMethod::Radial360, 0.5f, 0, false, 0.5f, {0.8f, 0.5f}, {0.2f, 0.5f}},
        {FillMethod::Radial360, 0.25f, 0, true, 0.25f, {0.2f, 0.8f}, {0.2f, 0.2f}},
        {FillMethod::Horizontal, 0.0f, 0, true, 0.0f, {-1, -1}, {0.5f, 0.5f}},
        {FillMethod::None, 0.3f, 0, true, 1.0f, {0.9f, 0.9f}, {-1, -1}},
    };
    for (const auto& c : cases) {
        RenderFrame f = Plain();
        UiImage image;
        image.rect = rect;
        image.fillMethod = c.method;
        image.fillAmount = c.amount;
        image.fillOrigin = c.origin;
        image.fillClockwise = c.clockwise;
        f.ui.Image(image);
        const Bitmap shot = Draw(f);
        int lit = 0, outside = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                // The bounds are half open, so x runs from 48 to 167, exactly 120 columns.
                const bool in = x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height;
                const bool on = shot.Get(x, y).r > 0.5f;
                (in ? lit : outside) += on;
            }
        const std::string what = "method " + std::to_string(static_cast<int>(c.method)) + " amount " + std::to_string(c.amount) +
                                 " origin " + std::to_string(c.origin);
        EXPECT_EQ(outside, 0) << what;
        // The rect has 8640 pixels, so 0.02 forgives about 170 of them along the cut, where a
        // slanted edge cannot split pixels evenly.
        EXPECT_NEAR(lit / (rect.width * rect.height), c.share, 0.02f) << what;
        // Turns a fraction of the rect into a pixel: (0.2, 0.8) becomes (72, 89).
        auto px = [&](Vector2 p) { return shot.Get(static_cast<int>(rect.x + p.x * rect.width), static_cast<int>(rect.y + p.y * rect.height)); };
        if (c.filled.x >= 0) { EXPECT_GT(px(c.filled).r, 0.5f) << what; }
        if (c.empty.x >= 0) { EXPECT_LT(px(c.empty).r, 0.5f) << what; }
    }
}

TEST_F(RenderTest, TextDrawsGlyphPixelsInsideItsRect) {
    // Without a font there would be no glyphs to look for, so the test stops here.
    ASSERT_NE(renderer_->UiFont(), nullptr);
    RenderFrame f = Plain();
    UiText text;
    text.rect = {40, 40, 176, 60};
    text.text = "Swampjaw 42";
    text.fontSize = 26;
    text.alignment = TextAnchor::MiddleCenter;
    f.ui.Text(text);
    const Bitmap shot = Draw(f);
    int inside = 0, outside = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            // The text rect again, as pixel bounds: 40 + 176 = 216 and 40 + 60 = 100.
            const bool in = x >= 40 && x < 216 && y >= 40 && y < 100;
            (in ? inside : outside) += shot.Get(x, y).r > 0.3f;
        }
    EXPECT_GT(inside, 300);
    EXPECT_EQ(outside, 0);
    // The canvas scale grows the text with the screen.
    auto inkWidth = [](const Bitmap& b) {
        // Starting beyond both ends lets the first lit pixel set the two limits.
        int x0 = b.width, x1 = -1;
        for (int y = 0; y < b.height; ++y)
            for (int x = 0; x < b.width; ++x)
                if (b.Get(x, y).r > 0.3f) x0 = std::min(x0, x), x1 = std::max(x1, x);
        return x1 - x0;
    };
    // The text was recorded before the scale changed, so the scale has to be applied when the
    // frame is drawn, not when Text is called.
    f.ui.scale = 1.2f;
    EXPECT_NEAR(inkWidth(Draw(f)), inkWidth(shot) * 1.2f, 6.0f);
}

TEST_F(RenderTest, ButtonsShowTheirStateAndSlidersTheirValue) {
    // The three pictures differ in the state alone, so any differing pixel is due to it.
    auto draw = [&](ButtonState state) {
        RenderFrame f = Plain();
        f.ui.Button({40, 30, 170, 70}, "GO", state, Color{0.9f, 0.3f, 0.3f});
        return Draw(f);
    };
    const Bitmap normal = draw(ButtonState::Normal), pressed = draw(ButtonState::Pressed), disabled = draw(ButtonState::Disabled);
    EXPECT_GT(CountDiffering(normal, pressed), 200);
    EXPECT_GT(CountDiffering(normal, disabled), 200);
    // A pixel on the button's face, near its left edge. The colour passed in has red 0.6 above
    // green; a disabled button must bring the two together.
    const Color face = disabled.Get(60, 50);
    EXPECT_LT(std::fabs(face.r - face.g), 0.05f);  // greyed out

    RenderFrame f = Plain();
    // The track runs from x 28 to 228, so a quarter ends near x = 78: pixel 40 lies before that
    // and pixel 180 well after. y = 72 is its middle.
    f.ui.Slider({28, 60, 200, 24}, 0.25f, ButtonState::Normal, Color::green());
    const Bitmap slider = Draw(f);
    EXPECT_GT(slider.Get(40, 72).g, 0.6f);   // filled up to a quarter
    EXPECT_LT(slider.Get(180, 72).g, 0.3f);  // empty beyond
}

TEST_F(RenderTest, CullsWhatIsOutOfSightAndInstancesRepeats) {
    RenderFrame f = Plain();
    // Ten columns by six rows; i / 10 is an integer division, so it steps once per row. At size
    // 0.4 and a spacing of 1 the cubes do not overlap. They share mesh, material and colour, which
    // lets them go out as one batch.
    for (int i = 0; i < 60; ++i) f.items.push_back(Cube({(i % 10) - 4.5f, (i / 10) - 2.5f, 4}, Color::red(), ShaderKind::Unlit, 0.4f));
    for (int i = 0; i < 20; ++i) f.items.push_back(Cube({0, 0, -20.0f - i}, Color::green()));  // behind the camera
    // Straight ahead but 20 units beyond the draw distance, more than its size of 5 can make up
    // for. Taking the distance from Medium relies on the fixture drawing with that preset.
    f.items.push_back(Cube({0, 0, GetQualityPreset(QualityIndex("Medium")).drawDistance + 20}, Color::green(), ShaderKind::Unlit, 5));
    Draw(f);
    const RenderStats& s = renderer_->Stats();
    EXPECT_EQ(s.itemsDrawn, 60);
    // The 20 cubes behind the camera plus the distant one.
    EXPECT_EQ(s.itemsCulled, 21);
    EXPECT_EQ(s.batches, 1);
    // A cube has 12 triangles, and instanced copies count in full: 720.
    EXPECT_EQ(s.triangles, 60 * 12);
    EXPECT_LE(s.drawCalls, 3);  // the cubes, the picture onto the window
}

TEST_F(RenderTest, BadItemsAreSkippedAndBadAssetsRefused) {
    LogCapture log;
    RenderFrame f = Plain();
    f.items.push_back(Cube({0, 0, 0}, Color::red()));
    DrawItem unknown = Cube({2, 0, 0}, Color::green());
    // Three different faults follow: a mesh id that was not handed out, a submesh the cube does
    // not have, and a range of bones for which this frame has no matrices.
    unknown.mesh = {9999};
    DrawItem noSubMesh = Cube({-2, 0, 0}, Color::green());
    noSubMesh.subMesh = 3;
    DrawItem noBones = Cube({0, 2, 0}, Color::green());
    noBones.boneOffset = 4;
    noBones.boneCount = 2;
    f.items.insert(f.items.end(), {unknown, noSubMesh, noBones});
    const Bitmap shot = Draw(f);
    // A bad item is dropped by itself; the good cube in the same frame is still drawn.
    EXPECT_EQ(renderer_->Stats().itemsRejected, 3);
    EXPECT_LT(Diff(shot.Get(kW / 2, kH / 2), Color::red()), 0.05f);
    EXPECT_TRUE(log.Contains("skipped"));

    std::string error;
    MeshData broken = Box({1, 1, 1}, Color::white());
    broken.indices[5] = 12345;
    // A refused upload gives an invalid id and an error that quotes the index at fault.
    EXPECT_FALSE(renderer_->UploadMesh(broken, error).valid());
    EXPECT_NE(error.find("12345"), std::string::npos);
    EXPECT_FALSE(renderer_->UploadMesh(MeshData{}, error).valid());
    MeshData tooManyBones = Box({1, 1, 1}, Color::white());
    // Bone 40 is beyond what the renderer takes for one mesh, so the mesh is refused at upload,
    // before it could be drawn.
    tooManyBones.SetBone(40);
    EXPECT_FALSE(renderer_->UploadMesh(tooManyBones, error).valid());
    Bitmap bad(4, 4);
    // A 4x4 picture needs 64 bytes of RGBA; with 7, an upload that trusted the size would read
    // past the end.
    bad.rgba.resize(7);
    EXPECT_FALSE(renderer_->UploadTexture(bad, error).valid());

    // A released mesh is no longer drawn.
    const MeshId temp = renderer_->UploadMesh(Box({1, 1, 1}, Color::white()), error);
    renderer_->ReleaseMesh(temp);
    f.items = {Cube({0, 0, 0}, Color::red())};
    // The id is stale after the release and must be rejected like an unknown one. The count of 1
    // also shows that the statistics start afresh with each frame and do not add to the earlier
    // three.
    f.items[0].mesh = temp;
    Draw(f);
    EXPECT_EQ(renderer_->Stats().itemsRejected, 1);
    renderer_->Render(f, 0, 0);  // nothing to draw into: nothing happens
}

TEST_F(RenderTest, TransparencyBlendsAndSortsBackToFront) {
    RenderFrame f = Plain();
    f.items.push_back(Cube({0, 0, 5}, Color::blue(), ShaderKind::Unlit, 3));
    DrawItem glass = Cube({0, 0, 0}, Color::red(), ShaderKind::Unlit, 1.5f);
    // An unlit item goes through blending as soon as it has some transparency, without being of
    // the Transparent kind.
    glass.material.transparency = 0.5f;  // "_Transparency" of a plain material
    f.items.push_back(glass);
    Color c = Draw(f).Get(kW / 2, kH / 2);
    EXPECT_NEAR(c.r, 0.5f, 0.05f);
    EXPECT_NEAR(c.b, 0.5f, 0.05f);

    // Listed near first, drawn far first: green (near) over red (far) over black.
    f = Plain();
    DrawItem nearGreen = Cube({0, 0, 0}, Color{0, 1, 0, 0.5f}, ShaderKind::Transparent, 1.5f);
    DrawItem farRed = Cube({0, 0, 4}, Color{1, 0, 0, 0.5f}, ShaderKind::Transparent, 3);
    // Full emission keeps lighting out of the colours, so the sums below depend on the blending
    // alone.
    nearGreen.material.emission = farRed.material.emission = 1;
    f.items = {nearGreen, farRed};
    c = Draw(f).Get(kW / 2, kH / 2);
    // Red over black leaves 0.5 red; half-transparent green on top then gives 0.5 green and halves
    // the red to 0.25.
    EXPECT_NEAR(c.g, 0.5f, 0.05f);
    EXPECT_NEAR(c.r, 0.25f, 0.05f);
    // A higher sorting order draws later whatever the distance.
    f.items[1].sortingOrder = 1;
    c = Draw(f).Get(kW / 2, kH / 2);
    EXPECT_NEAR(c.r, 0.5f, 0.05f);
    EXPECT_NEAR(c.g, 0.25f, 0.05f);
}

TEST_F(RenderTest, QualityPresetsSwitchShadowsAndResolutionAtRunTime) {
    RenderFrame f = Plain();
    f.camera.position = {0, 6, -6};
    f.camera.rotation = Quaternion::Euler(45, 0, 0);
    // The light travels towards +X and downwards at 45 degrees, so shadows fall on the +X side.
    f.sun.direction = Vector3{1, -1, 0}.normalized();
    f.ambient.intensity = 0.5f;
    DrawItem ground;
    ground.mesh = plane_;
    ground.world = Matrix4x4::TRS({}, Quaternion::identity(), {20, 1, 20});
    // With the ground left out of the shadow pass, the 12 shadow triangles expected below are the
    // cube's.
    ground.castShadows = false;
    f.items = {ground, Cube({0, 0.5f, 0}, Color::white(), ShaderKind::Lit)};
    // Under this sun a cube one unit high, with its side at x = 0.5, shades the ground up to x =
    // 1.5, so 1.1 lies inside.
    const Vector3 shaded{1.1f, 0.0f, 0.0f};  // on the ground, on the side away from the sun

    renderer_->SetQuality(GetQualityPreset(QualityIndex("Medium")));
    // Medium draws no shadows and serves as the reference: the same scene, camera and light,
    // differing from the next picture by the preset.
    const Bitmap flat = Draw(f);
    EXPECT_EQ(renderer_->Stats().shadowTriangles, 0);
    renderer_->SetQuality(GetQualityPreset(QualityIndex("High")));
    const Bitmap shadowed = Draw(f);
    EXPECT_EQ(renderer_->Stats().shadowTriangles, 12);
    EXPECT_LT(At(shadowed, f, shaded).r, At(flat, f, shaded).r - 0.15f);
    EXPECT_NEAR(At(shadowed, f, {-3, 0, -1}).r, At(flat, f, {-3, 0, -1}).r, 0.03f);  // in the open, no change
    // The High preset is still set, so the light's own switch has to turn the shadow off by
    // itself.
    f.sun.shadows = false;  // a light that casts none
    EXPECT_NEAR(At(Draw(f), f, shaded).r, At(flat, f, shaded).r, 0.03f);

    renderer_->SetQuality(GetQualityPreset(QualityIndex("Very Low")));
    // This preset may draw the scene at a lower resolution, but the picture must come back at
    // window size, with the cube's front face looking as it did before.
    const Bitmap low = Draw(f);
    EXPECT_EQ(low.width, kW);
    EXPECT_NEAR(At(low, f, {0, 0.5f, -0.5f}).r, At(flat, f, {0, 0.5f, -0.5f}).r, 0.05f);
}

TEST_F(RenderTest, FadeCoversEverythingAndTintOnlyTheWorld) {
    RenderFrame f = Plain();
    f.items.push_back(Cube({0, 0, 0}, Color::white(), ShaderKind::Unlit, 3));
    // Covers the top left corner, where pixel (10, 10) is read below.
    f.ui.Panel({0, 0, 40, 40}, Color::green(), 0);
    f.overlay.tint = Color{1, 0, 0, 0.5f};
    Bitmap shot = Draw(f);
    // Half red over white leaves red at 1 and halves the green.
    EXPECT_NEAR(shot.Get(kW / 2, kH / 2).g, 0.5f, 0.05f);  // white half-way to red
    EXPECT_NEAR(shot.Get(kW / 2, kH / 2).r, 1.0f, 0.05f);
    EXPECT_LT(Diff(shot.Get(10, 10), Color::green()), 0.05f);  // the interface is not tinted
    // The tint is still set. The fade goes over the scene and the interface alike, so the panel,
    // the centre and the far corner all turn black.
    f.overlay.fade = Color::black();
    shot = Draw(f);
    for (const auto& p : {shot.Get(10, 10), shot.Get(kW / 2, kH / 2), shot.Get(kW - 1, kH - 1)}) EXPECT_LT(Diff(p, Color::black()), 0.02f);
}

TEST_F(RenderTest, ScreenshotRoundTripsThroughPng) {
    RenderFrame f = Plain();
    f.items.push_back(Cube({0, 0, 0}, Color{1, 0.5f, 0}, ShaderKind::Unlit, 3));
    const Bitmap shot = Draw(f);
    const std::string path = ::testing::TempDir() + "render_test_shot.png";
    std::string error;
    ASSERT_TRUE(WritePng(shot, path, error)) << error;
    int w = 0, h = 0, n = 0;
    // Asking for 4 channels gives four bytes per pixel whatever the file stores, which the offsets
    // below rely on.
    unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, kW);
    EXPECT_EQ(h, kH);
    // Byte offset of the centre pixel: row times width plus column, times four. PNG is lossless,
    // so the bytes must match exactly.
    const size_t centre = (static_cast<size_t>(kH / 2) * kW + kW / 2) * 4;
    EXPECT_EQ(pixels[centre], shot.rgba[centre]);
    EXPECT_EQ(pixels[centre + 1], shot.rgba[centre + 1]);
    EXPECT_EQ(pixels[3], 255);  // opaque, whatever the interface blended
    stbi_image_free(pixels);
    std::remove(path.c_str());
}

TEST_F(RenderTest, WindowResizesAndTogglesFullscreen) {
    int w = 0, h = 0;
    window_->Resize(200, 300);
    window_->DrawableSize(w, h);
    EXPECT_EQ(w, 200);
    EXPECT_EQ(h, 300);
    RenderFrame f = Plain();
    f.items.push_back(Cube({0, 0, 0}, Color::red()));
    // The picture follows the window's new size without the renderer being told, and the cube
    // stays in the middle of the tall shape.
    const Bitmap tall = Draw(f);
    EXPECT_EQ(tall.width, 200);
    EXPECT_EQ(tall.height, 300);
    EXPECT_LT(Diff(tall.Get(100, 150), Color::red()), 0.05f);

    // The second toggle is meant to undo this one, so a failure here ends the test.
    ASSERT_TRUE(window_->ToggleFullscreen());
    EXPECT_TRUE(window_->IsFullscreen());
    window_->DrawableSize(w, h);
    EXPECT_GT(w, 200);
    ASSERT_TRUE(window_->ToggleFullscreen());
    EXPECT_FALSE(window_->IsFullscreen());

    std::string error;
    // A window without width is refused with null, and the message quotes the size asked for.
    EXPECT_EQ(Window::Open({0, 720, "bad", true, false, false}, error), nullptr);
    EXPECT_NE(error.find("0x720"), std::string::npos);
}

TEST_F(RenderTest, DepthOfFieldFollowsTheFocalDistance) {
    std::string error;
    const TextureId checks = renderer_->UploadTexture(CheckerTexture(64, 16, Color::white(), Color::black()), error, false);
    ASSERT_TRUE(checks.valid()) << error;
    RenderFrame f = Plain();
    DrawItem wall;
    wall.mesh = plane_;
    wall.material.kind = ShaderKind::Unlit;
    wall.material.mainTexture = checks;
    // The plane faces up by default; -90 degrees about X turns its face to -Z, towards the camera.
    wall.world = Matrix4x4::TRS({0, 0, 20}, Quaternion::Euler(-90, 0, 0), {40, 1, 40});
    f.items = {wall};
    // A focal distance of 30 is the one that keeps the wall sharp; the 2 set later leaves it far
    // out of focus.
    f.depthOfField = {true, 30.0f, 3.0f, 1.0f};
    // Edge energy: a blur spreads each step over more pixels, and the squares of the steps shrink.
    auto sharpness = [](const Bitmap& b) {
        // A step from 0 to 1 within one pixel adds 1; spread over four pixels it adds 4 * 0.25 *
        // 0.25 = 0.25. The sum covers the middle half of the rows, and x starts at 1 because each
        // pixel is compared with its left neighbour.
        double sum = 0;
        for (int y = kH / 4; y < kH * 3 / 4; ++y)
            for (int x = 1; x < kW; ++x) {
                const double d = b.Get(x, y).r - b.Get(x - 1, y).r;
                sum += d * d;
            }
        return sum;
    };
    renderer_->SetQuality(GetQualityPreset(QualityIndex("Very High")));
    const double focused = sharpness(Draw(f));
    f.depthOfField.focalDistance = 2;
    const double blurred = sharpness(Draw(f));
    EXPECT_LT(blurred, focused * 0.6);
    // The frame still asks for a focal distance of 2, so the sharp result shows that the preset
    // overrides the frame.
    renderer_->SetQuality(GetQualityPreset(QualityIndex("Medium")));  // no depth of field on this preset
    EXPECT_NEAR(sharpness(Draw(f)), focused, focused * 0.05);
    renderer_->ReleaseTexture(checks);
}

TEST_F(RenderTest, WorldCanvasesAndParticlesDrawInTheScene) {
    RenderFrame f = Plain();
    WorldCanvas bar;
    // At 0.02 world units per interface unit, the 100 by 25 panel is 2 wide and 0.5 high. It grows
    // right and down from (-2, 1), which puts its middle at (-1, 0.75).
    bar.world = Matrix4x4::TRS({-2, 1, 0}, Quaternion::identity(), {0.02f, 0.02f, 0.02f});
    bar.ui.Panel({0, 0, 100, 25}, Color::green(), 4);
    f.worldCanvases.push_back(bar);
    EXPECT_LT(Diff(At(Draw(f), f, {-1, 0.75f, 0}), Color::green()), 0.05f);  // the middle of the bar
    // Hidden behind a wall in front of it, as the world hides it.
    f.items.push_back(Cube({-1, 0.75f, -2}, Color::blue(), ShaderKind::Unlit, 2));
    EXPECT_LT(Diff(At(Draw(f), f, {-1, 0.75f, 0}), Color::blue()), 0.05f);

    f = Plain();
    for (int i = 0; i < 1000; ++i) {
        ParticleInstance p;
        // A grid of 40 columns by 25 rows, 0.2 apart. At size 0.3 neighbours overlap, so a full
        // set covers the area without gaps.
        p.position = {(i % 40) * 0.2f - 4, (i / 40) * 0.2f - 2.5f, 0};
        p.size = 0.3f;
        p.color = Color{1, 0.8f, 0.2f, 1};
        // Alternating, so additive and ordinary particles both take part.
        p.additive = i % 2 == 0;
        f.particles.push_back(p);
    }
    // Over the preset's budget, an even share of the particles is drawn.
    auto lit = [](const Bitmap& b) {
        int n = 0;
        // Counts pixels by their red byte, one step of four bytes per pixel.
        for (size_t i = 0; i < b.rgba.size(); i += 4) n += b.rgba[i] > 100;
        return n;
    };
    const int few = lit(Draw(f));
    // The fixture's Medium preset has room for fewer than these 1000 particles, so the number
    // drawn equals its budget.
    EXPECT_EQ(renderer_->Stats().particles, GetQualityPreset(QualityIndex("Medium")).particleBudget);
    renderer_->SetQuality(GetQualityPreset(QualityIndex("Ultra")));
    const int all = lit(Draw(f));
    EXPECT_EQ(renderer_->Stats().particles, 1000);
    EXPECT_GT(few, 500);
    // Ultra has room for the whole set, which must light at least half as many pixels again as the
    // thinned one.
    EXPECT_GT(all, few * 3 / 2);
}

TEST_F(RenderTest, WaterShowsDepthAndWaves) {
    RenderFrame f = Plain();
    f.camera.position = {0, 4, -8};
    f.camera.rotation = Quaternion::Euler(30, 0, 0);
    DrawItem floor;
    floor.mesh = plane_;
    floor.material.color = Color{0.9f, 0.8f, 0.6f};
    // The 12 degree tilt lowers the far side: at z = 6, where the deep colour is read, the floor
    // lies about 1.3 units below y = 0.
    floor.world = Matrix4x4::TRS({0, -0.05f, 0}, Quaternion::Euler(12, 0, 0), {30, 1, 30});  // shallow near, deep far
    f.items = {floor};
    WaterSurface w;
    w.size = {60, 60};
    // Flat water first, so the colour depends on depth alone and the picture can serve as the
    // reference for the waves.
    w.waveHeight = 0;
    f.water = {w};
    const Bitmap still = Draw(f);
    const Color deep = At(still, f, {0, 0, 6});
    EXPECT_GT(deep.b, deep.r + 0.2f);  // deep water is blue
    EXPECT_GT(renderer_->Stats().triangles, 2);
    f.water[0].waveHeight = 0.3f;
    f.time = 1.7f;
    EXPECT_GT(CountDiffering(still, Draw(f)), 200);
}

// The render system draws the running scene in its own window each frame.
TEST(RenderSystemTest, DrawsTheSceneAppliesQualityAndWritesScreenshots) {
    // Has to come before Install, because SDL reads the variable when its video starts, and a
    // machine without a display could not open a window otherwise.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Engine engine;
    std::string error;
    RenderSystem* system = RenderSystem::Install(engine, {160, 90, "render system", true, false, false}, error);
    ASSERT_NE(system, nullptr) << error;
    // A second Install returns the system already there, so the engine does not end up with two
    // windows.
    EXPECT_EQ(RenderSystem::Install(engine, {160, 90, "again", true, false, false}, error), system);

    GameObject& cam = GameObject::Create("Camera");
    cam.SetTag("MainCamera");
    // Five units back and unrotated, the camera looks along +Z straight at the cube at the origin.
    cam.transform().SetPosition({0, 0, -5});
    Camera& camera = cam.AddComponent<Camera>();
    camera.clearFlags = Camera::ClearFlags::SolidColor;
    camera.backgroundColor = Color::black();
    // The test owns the mesh and hands the filter mesh.get(), which does not keep it alive; the
    // reset near the end relies on that.
    auto mesh = std::make_unique<Mesh>("Cube", Box({1, 1, 1}, Color::white()));
    Material red("Red", MaterialShader::Unlit, Color::red());
    GameObject& cube = GameObject::Create("Cube");
    cube.AddComponent<MeshFilter>().mesh = mesh.get();
    cube.AddComponent<MeshRenderer>().sharedMaterials = {&red};

    engine.RunFrames(1, 0.02);
    EXPECT_EQ(engine.screenWidth, 160);  // the interface lays out against the window
    // The pixels are read after the frame has finished. (80, 45) is the middle of the 160 by 90
    // window.
    Bitmap shot = system->renderer().ReadPixels();
    EXPECT_LT(Diff(shot.Get(80, 45), Color::red()), 0.05f);
    EXPECT_EQ(system->stats().itemsDrawn, 1);

    // The level is set through a static call, not on the system, which has to pick it up when it
    // draws the next frame.
    QualitySettings::SetQualityLevel(QualityIndex("Very Low"));
    engine.RunFrames(1, 0.02);
    EXPECT_EQ(system->renderer().Quality().name, "Very Low");
    // The level is shared by the whole process, so the lowest one is not left behind.
    QualitySettings::SetQualityLevel(QualityIndex("High"));

    const std::string path = ::testing::TempDir() + "render_system_shot.png";
    ASSERT_TRUE(system->Screenshot(path, error)) << error;
    // Opening the file proves that it was written; its content is not examined here.
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    std::remove(path.c_str());
    EXPECT_FALSE(system->Screenshot("/nonexistent-dir/x.png", error));

    // The mesh goes: the cube draws nothing, and nothing breaks.
    mesh.reset();
    // The filter and the renderer are still in the scene without a mesh. The frame must run
    // through, draw no items and show the black background where the cube was.
    engine.RunFrames(1, 0.02);
    EXPECT_EQ(system->stats().itemsDrawn, 0);
    EXPECT_LT(Diff(system->renderer().ReadPixels().Get(80, 45), Color::black()), 0.05f);
}

}  // namespace
}  // namespace sj
