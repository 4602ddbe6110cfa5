// What the renderer builds without a GPU: meshes, model rigs, camera maths, presets, text layout,
// particles and pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "platform/render/bitmap.h"
#include "platform/render/camera_math.h"
#include "platform/render/font.h"
#include "platform/render/mesh.h"
#include "platform/render/model_data.h"
#include "platform/render/particles.h"
#include "platform/render/primitives.h"
#include "platform/render/procedural_textures.h"
#include "platform/render/quality.h"
#include "platform/render/sky.h"
#include "platform/render/texture.h"

namespace sj {
namespace {

// Every face of a convex solid winds outward: its stored normal, the normal of its winding and
// the direction from the centre all agree.
void ExpectOutward(const MeshData& m, const std::string& name) {
    // An empty mesh would pass the loop below without a single check, so it fails here. ASSERT
    // leaves this helper alone; the calling test carries on with its next case.
    ASSERT_GT(m.TriangleCount(), 0) << name;
    const Vector3 centre = ComputeBounds(m).center;
    // Testing t + 2 keeps the three index reads in bounds even when the index count is not a
    // multiple of three.
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const Vector3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]], c = m.positions[m.indices[t + 2]];
        // The cross product points to the side the corner order makes the front; swapping b and c
        // would flip it. Its length is twice the triangle's area.
        const Vector3 wound = Vector3::Cross(b - a, c - a);
        // A triangle collapsed to a line or point has no usable direction, and normalizing its
        // near-zero cross product would yield noise. The limit is on the squared length, so it
        // skips areas below about 5e-7.
        if (wound.sqrMagnitude() < 1e-12f) continue;
        // From the middle of the bounds to the middle of the face. In a convex solid, an inside
        // point sees the face's outer side turned away from it, so the dot product with an outward
        // normal is positive.
        const Vector3 out = (a + b + c) / 3.0f - centre;
        EXPECT_GT(Vector3::Dot(wound, out), 0.0f) << name << " triangle " << t / 3;
        // A cosine of 0.99 allows about 8 degrees between the two. The normal is read from the
        // triangle's first corner, so this expects flat shading; normals smoothed across coarse
        // facets would lean too far.
        EXPECT_GT(Vector3::Dot(wound.normalized(), m.normals[m.indices[t]]), 0.99f) << name << " triangle " << t / 3;
    }
}

TEST(RenderPrimitives, AreValidClosedAndWoundOutward) {
    const Color c = Color::white();
    const struct { const char* name; MeshData mesh; } cases[] = {
        {"box", Box({1, 2, 3}, c)},
        {"sphere", Sphere(1, 8, 6, c)},
        {"capsule", Capsule(0.5f, 2, 8, 6, c)},
        {"cylinder", Cylinder(0.5f, 2, 7, c)},
        {"cone", Cone(0.5f, 1, 6, c)},
        {"tapered box", TaperedBox({1, 1}, {0.5f, 0.5f}, 1, c)},
        {"tube", Tube(1, 0.5f, 1, 6, c)},
    };
    for (const auto& k : cases) {
        std::string error;
        EXPECT_TRUE(ValidateMesh(k.mesh, error)) << k.name << ": " << error;
        ExpectOutward(k.mesh, k.name);
    }
    // A plane faces up.
    const MeshData plane = Plane(4, 4, 3, 2, c);
    // 3 by 2 cells with two triangles in each make 12.
    EXPECT_EQ(plane.TriangleCount(), 12);
    for (const Vector3& n : plane.normals) EXPECT_NEAR(n.y, 1.0f, 1e-5f);
}

TEST(RenderPrimitives, MirroredAppendKeepsFacesOutward) {
    MeshData m;
    // A scale of -1 on one axis is a reflection, which reverses the corner order of a triangle.
    // Append has to turn the order back, or the winding would point into the box while the stored
    // normals point out.
    m.Append(Box({1, 1, 1}, Color::white()), Matrix4x4::TRS({}, Quaternion::identity(), {-1, 1, 1}));
    ExpectOutward(m, "mirrored box");
}

TEST(RenderPrimitives, JitterMovesSharedCornersTogether) {
    MeshData rock = Sphere(1, 7, 5, Color::white());
    Jitter(rock, 0.2f, 9);
    std::string error;
    ASSERT_TRUE(ValidateMesh(rock, error)) << error;
    // Flat shading duplicates corners; a crack would leave copies of one corner apart.
    const MeshData smooth = Sphere(1, 7, 5, Color::white());
    // Compares pairs by index across two meshes: corners i and j that coincide in the untouched
    // sphere must still coincide in the jittered one. This relies on Jitter moving vertices in
    // place, without adding or reordering them.
    for (size_t i = 0; i < smooth.positions.size(); ++i)
        for (size_t j = i + 1; j < smooth.positions.size(); ++j)
            if (Vector3::Distance(smooth.positions[i], smooth.positions[j]) < 1e-5f) {
                EXPECT_LT(Vector3::Distance(rock.positions[i], rock.positions[j]), 1e-5f);
            }
}

TEST(RenderMeshData, ValidationNamesTheFault) {
    MeshData m = Box({1, 1, 1}, Color::white());
    std::string error;
    // Three indices go in, so the list still divides into whole triangles and 999 itself is the
    // fault to be reported.
    m.indices.push_back(999);
    m.indices.push_back(0);
    m.indices.push_back(1);
    EXPECT_FALSE(ValidateMesh(m, error));
    EXPECT_NE(error.find("999"), std::string::npos) << error;
    m = Box({1, 1, 1}, Color::white());
    // One colour fewer than there are positions.
    m.colors.pop_back();
    EXPECT_FALSE(ValidateMesh(m, error));
    m = Box({1, 1, 1}, Color::white());
    // The second range asks for 600 indices, while a box has 36.
    m.subMeshes = {{0, 6}, {6, 600}};
    EXPECT_FALSE(ValidateMesh(m, error));
}

TEST(RenderMeshData, SubMeshesSplitAndRecombine) {
    // Each mesh passed in becomes one submesh, in the order given: the box is 0 and the sphere 1.
    const MeshData joined = CombineSubMeshes({Box({1, 1, 1}, Color::red()), Sphere(1, 6, 4, Color::blue())});
    ASSERT_EQ(joined.SubMeshCount(), 2);
    // Six faces of two triangles with three corners: 36 indices.
    EXPECT_EQ(joined.GetSubMesh(0).indexCount, 36u);
    const MeshData sphere = ExtractSubMesh(joined, 1);
    EXPECT_EQ(sphere.TriangleCount(), Sphere(1, 6, 4, Color::blue()).TriangleCount());
    // A red vertex here would mean that the box's vertices came along with the sphere's.
    for (const Color& c : sphere.colors) EXPECT_EQ(c, Color::blue());
    // An index past the last submesh yields an empty range, so a caller that loops over it does
    // nothing.
    EXPECT_EQ(joined.GetSubMesh(5).indexCount, 0u);
}

TEST(RenderCameraMath, ProjectsTheLeftHandedWorld) {
    const Matrix4x4 view = ViewMatrix({0, 0, -10}, Quaternion::identity());
    const Matrix4x4 proj = PerspectiveMatrix(60, 16.0f / 9.0f, 0.3f, 100);
    const Vector3 centre = WorldToViewport(view, proj, {0, 0, 0});
    EXPECT_NEAR(centre.x, 0.5f, 1e-5f);
    EXPECT_NEAR(centre.y, 0.5f, 1e-5f);
    // The z of a viewport point is the distance ahead of the camera in world units, not a 0 to 1
    // depth: from -10 to 0 is 10.
    EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
    EXPECT_GT(WorldToViewport(view, proj, {1, 0, 0}).x, 0.5f);  // +X is to the right
    EXPECT_GT(WorldToViewport(view, proj, {0, 1, 0}).y, 0.5f);  // +Y is up
    // Ten units behind the camera. The sign of z is what tells such a point from one ahead, as x
    // and y alone do not.
    EXPECT_LT(WorldToViewport(view, proj, {0, 0, -20}).z, 0.0f);
    // Turned to face +X, the camera sees +X straight ahead.
    const Matrix4x4 turned = ViewMatrix({0, 0, 0}, Quaternion::Euler(0, 90, 0));
    const Vector3 ahead = WorldToViewport(turned, proj, {5, 0, 0});
    EXPECT_NEAR(ahead.x, 0.5f, 1e-4f);
    EXPECT_NEAR(ahead.z, 5.0f, 1e-4f);
}

TEST(RenderCameraMath, FrustumKeepsWhatTheCameraSees) {
    // Projection times view, so a world point passes through the view first. The other order would
    // give planes that do not match the camera.
    const Frustum f = Frustum::FromMatrix(PerspectiveMatrix(60, 1.0f, 0.3f, 100) * ViewMatrix({}, Quaternion::identity()));
    EXPECT_TRUE(f.IntersectsSphere({0, 0, 10}, 1));
    EXPECT_FALSE(f.IntersectsSphere({0, 0, -10}, 1));   // behind
    EXPECT_FALSE(f.IntersectsSphere({0, 0, 150}, 1));   // beyond the far plane
    // With a 60 degree angle and a square picture, the view reaches 10 * tan(30), about 5.8 units,
    // to either side at this depth, so a radius of 1 at x = 40 stays well outside.
    EXPECT_FALSE(f.IntersectsSphere({40, 0, 10}, 1));   // far off to the side
    // The centre is behind the camera, but the sphere reaches z = 0.5, past the near plane at 0.3.
    // A test of the centre alone would lose it.
    EXPECT_TRUE(f.IntersectsSphere({0, 0, -1}, 1.5f));  // straddles the near plane
}

TEST(RenderQuality, SixNamedPresetsFromCheapToRich) {
    const auto& presets = QualityPresets();
    const char* names[] = {"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
    ASSERT_EQ(presets.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(presets[i].name, names[i]);
        // Name to index and index to name must agree, since callers chain the two lookups.
        EXPECT_EQ(QualityIndex(names[i]), i);
        // The first preset has no cheaper neighbour to be compared with.
        if (i == 0) continue;
        EXPECT_GE(presets[i].particleBudget, presets[i - 1].particleBudget);
        EXPECT_GE(presets[i].drawDistance, presets[i - 1].drawDistance);
        EXPECT_GE(presets[i].resolutionScale, presets[i - 1].resolutionScale);
    }
    EXPECT_FALSE(presets[0].shadows);
    EXPECT_TRUE(presets[5].shadows && presets[5].depthOfField);
    // An unknown name gives -1, which is not a valid index, whereas the two lookups below settle
    // on the nearest end of the list and still return a preset.
    EXPECT_EQ(QualityIndex("Extreme"), -1);
    EXPECT_EQ(GetQualityPreset(-3).name, "Very Low");
    EXPECT_EQ(GetQualityPreset(42).name, "Ultra");
}

TEST(RenderSky, NamedSkiesDiffer) {
    // The skies are dereferenced below, so a missing one has to end the test here. An unknown name
    // gives null.
    ASSERT_NE(FindSky("Day"), nullptr);
    ASSERT_NE(FindSky("Sunset"), nullptr);
    EXPECT_EQ(FindSky("Mars"), nullptr);
    EXPECT_NE(FindSky("Day")->horizon, FindSky("Sunset")->horizon);
}

// Loads one font for the whole suite and shares it between the tests through a static pointer. The
// tests lay text out with it and compare the resulting quads, so no GPU is needed.
class RenderFontTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        // release() takes the font out of its smart pointer; from here the suite owns it and
        // TearDownTestSuite deletes it.
        font_ = Font::LoadSystem("sans-serif", error).release();
        ASSERT_NE(font_, nullptr) << error;
    }
    static void TearDownTestSuite() {
        delete font_;
        font_ = nullptr;
    }
    // Starts from an empty vector, so quads of an earlier layout cannot mix into the result.
    static std::vector<GlyphQuad> Lay(const UiText& t) {
        std::vector<GlyphQuad> q;
        font_->Layout(t, q);
        return q;
    }
    static Font* font_;
};
Font* RenderFontTest::font_ = nullptr;

TEST_F(RenderFontTest, FindsDejaVuSansThroughFontconfig) {
    EXPECT_NE(font_->Path().find("DejaVuSans"), std::string::npos) << font_->Path();
    std::string error;
    EXPECT_EQ(Font::LoadFile("/nonexistent/font.ttf", error), nullptr);
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);
    // This file exists and can be opened, so the failure has to come from its content, unlike the
    // missing path above.
    const std::string notFont = ::testing::TempDir() + "not_a_font.ttf";
    FILE* f = std::fopen(notFont.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("hello", f);
    std::fclose(f);
    EXPECT_EQ(Font::LoadFile(notFont, error), nullptr);
    EXPECT_NE(error.find("not a TrueType"), std::string::npos) << error;
}

TEST_F(RenderFontTest, PlacesTextInsideItsRectForEveryAlignment) {
    // Walks the anchors by value and relies on the enum running row by row, three to a row: 5, for
    // example, is column 2 of row 1, the middle right.
    for (int a = 0; a <= static_cast<int>(TextAnchor::LowerRight); ++a) {
        UiText t;
        t.rect = {100, 50, 300, 120};
        t.text = "Hunt 3 / 5";
        t.fontSize = 24;
        t.alignment = static_cast<TextAnchor>(a);
        const auto quads = Lay(t);
        ASSERT_EQ(quads.size(), 7u) << "anchor " << a;  // spaces draw nothing
        // The extremes start inverted, so the first quad replaces all four.
        float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
        for (const GlyphQuad& q : quads) {
            x0 = std::min(x0, q.x0), x1 = std::max(x1, q.x1), y0 = std::min(y0, q.y0), y1 = std::max(y1, q.y1);
        }
        // The rect spans x 100 to 400 and y 50 to 170, and glyph edges may overhang it by 2.
        EXPECT_GE(x0, 100 - 2.0f);
        EXPECT_LE(x1, 400 + 2.0f);
        EXPECT_GE(y0, 50 - 2.0f);
        EXPECT_LE(y1, 170 + 2.0f);
        const int col = a % 3, row = a / 3;
        // Containment alone would also pass for text that ignored its anchor, so outer columns and
        // rows must come close to their own edge as well. y grows downwards: row 0 is the top.
        if (col == 0) { EXPECT_LT(x0, 110); }
        if (col == 2) { EXPECT_GT(x1, 390); }
        if (row == 0) { EXPECT_LT(y0, 65); }
        if (row == 2) { EXPECT_GT(y1, 160); }
    }
}

TEST_F(RenderFontTest, WrapsAtWordsWithinTheWidth) {
    UiText t;
    t.rect = {0, 0, 120, 400};
    t.text = "Eat the villagers before the time runs out";
    t.fontSize = 20;
    const auto quads = Lay(t);
    std::set<int> lines;
    for (const GlyphQuad& q : quads) {
        EXPECT_LE(q.x1, 121.0f);
        // Dividing a glyph's bottom edge by the line height gives a rough line number. Letters
        // that hang below the baseline may fall into the next one, so the count is not exact.
        lines.insert(static_cast<int>(q.y1 / font_->LineHeight(20)));
    }
    EXPECT_GE(lines.size(), 3u);
    // Without wrapping the same text stays on one line and runs past the rect, which does not clip
    // it.
    t.wrap = false;
    float right = 0;
    for (const GlyphQuad& q : Lay(t)) right = std::max(right, q.x1);
    EXPECT_GT(right, 120.0f);
    // Width grows in proportion to the font size.
    EXPECT_NEAR(font_->Width(t.text, 20), font_->Width(t.text, 40) / 2, 0.01f);
    EXPECT_EQ(font_->Width("", 20), 0.0f);
}

TEST_F(RenderFontTest, Latin1HasGlyphsAndTheRestShowsAQuestionMark) {
    UiText t;
    t.rect = {0, 0, 400, 50};
    t.fontSize = 30;
    t.text = "?";
    // The left texture coordinate tells which glyph was chosen, wherever the quad lands. at()
    // throws if nothing was laid out.
    const GlyphQuad question = Lay(t).at(0);
    t.text = "\xC3\xA9";  // é
    EXPECT_NE(Lay(t).at(0).u0, question.u0);
    t.text = "\xE2\x82\xAC";  // the euro sign lies outside Latin-1
    EXPECT_EQ(Lay(t).at(0).u0, question.u0);
    t.text = "\xFF\xFE";  // not UTF-8 at all
    // Two invalid bytes give two glyphs, so bad input stays visible and does not swallow the rest
    // of the text.
    EXPECT_EQ(Lay(t).size(), 2u);
    // C3 opens a two-byte sequence that the string cuts short. The decoder must stop at the end
    // and put the replacement character U+FFFD in its place.
    EXPECT_EQ(DecodeUtf8("a\xC3"), (std::vector<uint32_t>{'a', 0xFFFD}));
}

TEST(RenderParticles, SameSeedSameParticles) {
    const Matrix4x4 at = Matrix4x4::TRS({1, 2, 3}, Quaternion::identity(), Vector3::one());
    // Builds a new simulation on each call, so nothing but the seed can differ between runs. The
    // particles are flattened to floats, which compare exactly.
    auto run = [&](uint32_t seed) {
        ParticleSimulation sim(ParticleEffectSettings(ParticleEffect::Splash), seed);
        sim.Play();
        for (int i = 0; i < 20; ++i) sim.Step(1.0f / 60, at);
        std::vector<ParticleInstance> out;
        sim.AppendTo(out);
        std::vector<float> flat;
        for (const auto& p : out) flat.insert(flat.end(), {p.position.x, p.position.y, p.position.z, p.size});
        return flat;
    };
    // Two empty results would be equal too, so the comparison below means something only if
    // particles exist.
    EXPECT_FALSE(run(1).empty());
    EXPECT_EQ(run(1), run(1));
    EXPECT_NE(run(1), run(2));
}

TEST(RenderParticles, BurstsEndAndSpraysKeepGoing) {
    const Matrix4x4 at;
    ParticleSimulation blood(ParticleEffectSettings(ParticleEffect::Blood), 4);
    blood.Play();
    // The first step releases the whole burst, and 0.01 s is too short for a particle to die.
    blood.Step(0.01f, at);
    EXPECT_EQ(blood.AliveCount(), ParticleEffectSettings(ParticleEffect::Blood).burst);
    // Four seconds of steps outlast the particles. The effect then ends by itself, without a call
    // to Stop.
    for (int i = 0; i < 200; ++i) blood.Step(0.02f, at);
    EXPECT_EQ(blood.AliveCount(), 0);
    EXPECT_FALSE(blood.IsPlaying());

    ParticleSimulation spray(ParticleEffectSettings(ParticleEffect::Spray), 4);
    spray.Play();
    for (int i = 0; i < 300; ++i) spray.Step(0.02f, at);
    EXPECT_GT(spray.AliveCount(), 10);
    EXPECT_TRUE(spray.IsPlaying());
    // Stop ends the emission but leaves living particles to age out, hence the further four
    // seconds before the count is checked.
    spray.Stop();
    for (int i = 0; i < 200; ++i) spray.Step(0.02f, at);
    EXPECT_EQ(spray.AliveCount(), 0);
    spray.Step(-1.0f, at);  // a negative step changes nothing
    EXPECT_EQ(spray.AliveCount(), 0);
}

TEST(RenderParticles, EmitConeFollowsTheEmitter) {
    ParticleEmitterSettings s = ParticleEffectSettings(ParticleEffect::Splash);
    // Without spread, gravity and speed jitter, the particles' path depends on the emitter's
    // direction alone.
    s.spreadAngle = 0;
    s.gravity = 0;
    s.speedJitter = 0;
    ParticleSimulation sim(s, 1);
    const Matrix4x4 sideways = Matrix4x4::TRS({}, Quaternion::Euler(0, 0, -90), Vector3::one());  // +Y turned to +X
    // Emit releases particles at once, without Play, so exactly these five are expected below.
    sim.Emit(5, sideways);
    sim.Step(0.1f, sideways);
    std::vector<ParticleInstance> out;
    sim.AppendTo(out);
    ASSERT_EQ(out.size(), 5u);
    for (const auto& p : out) {
        // From the origin, 0.3 units in 0.1 s takes a speed above 3 units per second along the
        // turned axis.
        EXPECT_GT(p.position.x, 0.3f);
        EXPECT_NEAR(p.position.y, 0.0f, 1e-3f);
    }
}

// The last argument weighs the width ratio (0) against the height ratio (1). For the tall phone
// these are 720 / 1280 = 0.56 and 1600 / 720 = 2.2.
TEST(RenderCanvas, ScalesWithTheScreen) {
    EXPECT_FLOAT_EQ(CanvasScale(1280, 720, 1280, 720, 0.5f), 1.0f);
    EXPECT_FLOAT_EQ(CanvasScale(2560, 1440, 1280, 720, 0.5f), 2.0f);
    // A tall phone: following the width shrinks more than following the height.
    EXPECT_LT(CanvasScale(720, 1600, 1280, 720, 0.0f), CanvasScale(720, 1600, 1280, 720, 1.0f));
    // A window without width gives a scale of 1, not zero, so layout can still divide by it.
    EXPECT_FLOAT_EQ(CanvasScale(0, 720, 1280, 720, 0.5f), 1.0f);
}

TEST(RenderBitmaps, WritePngReportsWhatWentWrong) {
    std::string error;
    // The folder is fine here, so the empty picture is the reason for the refusal; below, the
    // picture is fine and the folder is missing.
    EXPECT_FALSE(WritePng(Bitmap(), "/tmp/never.png", error));
    EXPECT_NE(error.find("empty"), std::string::npos);
    EXPECT_FALSE(WritePng(Bitmap(4, 4), "/nonexistent-dir/shot.png", error));
    EXPECT_NE(error.find("/nonexistent-dir/shot.png"), std::string::npos);
    const std::string path = ::testing::TempDir() + "four.png";
    EXPECT_TRUE(WritePng(Bitmap(4, 4, Color::red()), path, error)) << error;
    std::remove(path.c_str());
}

TEST(RenderTextures, AreRepeatable) {
    EXPECT_EQ(SpotsTexture(32, 3, Color::white(), Color::black()).rgba, SpotsTexture(32, 3, Color::white(), Color::black()).rgba);
    // Seeds 3 and 4 with the same size and colour must give different noise.
    EXPECT_NE(NoiseTexture(32, 3, Color::gray(), 0.3f).rgba, NoiseTexture(32, 4, Color::gray(), 0.3f).rgba);
}

// Pictures and meshes wait for the first question about them, and then are what eager ones are.
TEST(RenderAssets, MadeOnFirstUseAsTheyWouldBeAtOnce) {
    // The lambda counts its own runs, so the test can tell when the picture is made and how often.
    int drawn = 0;
    const auto texture = Texture::OnFirstUse("spots", [&] {
        ++drawn;
        return SpotsTexture(32, 3, Color::white(), Color::black());
    });
    EXPECT_EQ(drawn, 0);
    // Asking for the width is enough to have the picture made; the question about its pixels then
    // reuses it, and the count stays at 1.
    EXPECT_EQ(texture->width(), 32);
    EXPECT_EQ(texture->pixels().rgba, SpotsTexture(32, 3, Color::white(), Color::black()).rgba);
    EXPECT_EQ(drawn, 1);
    const std::uint64_t version = texture->version();
    // New pixels replace the old ones and raise the version, so whoever keeps a copy can tell that
    // it is stale.
    texture->SetPixels(Bitmap(2, 2));
    EXPECT_EQ(texture->width(), 2);
    EXPECT_GT(texture->version(), version);

    ModelData model;
    model.name = "Stick";
    // A parent of -1 marks the root. AddPart returns the part's index, which the tip then names as
    // its parent.
    const int root = model.AddPart("root", -1, {0, 0, 0}, Box({1, 1, 1}, Color::white()));
    model.AddPart("tip", root, {0, 1, 0}, Sphere(0.5f, 6, 4, Color::red()));
    int built = 0;
    const auto lazy = Mesh::FromModelOnFirstUse("Stick", [&] {
        ++built;
        return model;
    });
    const auto eager = Mesh::FromModel(model);
    // Neither creating the lazy mesh nor building the eager one has run the lambda.
    EXPECT_EQ(built, 0);
    EXPECT_EQ(lazy->name(), eager->name());
    EXPECT_EQ(lazy->bindposes().size(), eager->bindposes().size());
    EXPECT_EQ(lazy->data().positions, eager->data().positions);
    EXPECT_EQ(lazy->data().bones, eager->data().bones);
    EXPECT_EQ(lazy->subMeshCount(), eager->subMeshCount());
    // Name, bind poses, vertices, bones and submeshes were all asked for, yet the model was built
    // once.
    EXPECT_EQ(built, 1);
    const auto plain = Mesh::OnFirstUse("Cube", [] { return Box({1, 1, 1}, Color::white()); });
    plain->SetData(Sphere(0.5f, 6, 4, Color::white()));  // before it was ever made: the new data stands
    EXPECT_EQ(plain->data().positions, Sphere(0.5f, 6, 4, Color::white()).positions);
}

}  // namespace
}  // namespace sj
