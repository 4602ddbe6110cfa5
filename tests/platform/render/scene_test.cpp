// The render components in a running scene, headless: what the frame builder makes of them.
// GPU ids come from a stand-in that numbers meshes and textures as it meets them.
#include <gtest/gtest.h>

#include <map>

#include "platform/core/class_wide.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/data/assets.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/model_object.h"
#include "platform/render/particle_system.h"
#include "platform/render/primitives.h"
#include "platform/render/quality_settings.h"
#include "platform/render/render.h"  // the module header compiles on its own
#include "platform/render/render_assets.h"
#include "platform/render/render_settings.h"
#include "platform/render/scene_frame.h"
#include "platform/render/scene_render_settings.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/render/water.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace sj {
namespace {

// The tolerance is absolute and applies to each element on its own, so a translation of 5 and a
// rotation term of 0.5 both get the same 1e-4 of slack. One element outside it fails the match.
bool Near(const Matrix4x4& a, const Matrix4x4& b, float eps = 1e-4f) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (std::fabs(a.m[c][r] - b.m[c][r]) > eps) return false;
    return true;
}

// Shared ground for the tests below: a live engine, one cube mesh and a table of made-up GPU ids.
// A test builds objects, optionally runs frames, then calls Frame() and checks the plain data that
// comes back, so nothing has to be drawn.
class RenderSceneTest : public ::testing::Test {
protected:
    RenderSceneTest() {
        // Class-wide state outlives a single test in the same process. Without this reset, a
        // quality level set by one test would still be in force in the next;
        // QualityLevelsSwitchByIndexAndClamp counts on starting from the default.
        ClassWideBase::ResetAll();
        RenderSettings::Reset();
    }
    // Assets are found through static calls, so what RegisterRenderAssets() adds would otherwise
    // remain for the next test. The body of a destructor runs before the members go, so the engine
    // still exists at this point.
    ~RenderSceneTest() override { Assets::Clear(); }

    // Builds a frame from the scene as it stands, without running the engine: no time passes, and
    // a change to a component shows in the next call. The callbacks record what they are asked for
    // in ids_, so a test can look up the id that an object was given.
    RenderFrame Frame() {
        FrameResources gpu;
        gpu.mesh = [this](const Mesh& m) { return MeshId{Number(&m)}; };
        gpu.texture = [this](const Texture& t) { return TextureId{Number(&t)}; };
        return BuildSceneFrame(gpu);
    }
    uint32_t Number(const void* p) {
        // The size is read before the insertion, so the first object gets 1, the second 2, and 0
        // is not handed out. For a known pointer emplace leaves the map as it is and returns the
        // existing entry, which keeps ids stable from one Frame() to the next. Meshes and textures
        // draw from the same sequence.
        auto [it, fresh] = ids_.emplace(p, static_cast<uint32_t>(ids_.size() + 1));
        return it->second;
    }
    // Every object made here points at the same cube_, so tests that swap the mesh assign a new
    // one to the filter and leave cube_ alone. A null material leaves the renderer's list as it
    // was created, which is how the default material gets tested.
    GameObject& Cube(const std::string& name, Material* material, const Vector3& at = {}) {
        GameObject& o = GameObject::Create(name);
        o.transform().SetPosition(at);
        o.AddComponent<MeshFilter>().mesh = &cube_;
        MeshRenderer& r = o.AddComponent<MeshRenderer>();
        if (material) r.sharedMaterials = {material};
        return o;
    }
    void Frames(int n) { engine.RunFrames(n, 0.02); }

    // Declared first, so it is constructed before the other members and before the constructor
    // body resets the class-wide state, and destroyed after them.
    Engine engine;
    Mesh cube_{"Cube", Box({1, 1, 1}, Color::white())};
    std::map<const void*, uint32_t> ids_;
};

TEST_F(RenderSceneTest, CameraSunAndSettingsMakeTheFrame) {
    GameObject& camObject = GameObject::Create("Main Camera");
    camObject.SetTag("MainCamera");
    camObject.transform().SetPosition({1, 2, -3});
    Camera& cam = camObject.AddComponent<Camera>();
    cam.fieldOfView = 48;
    cam.clearFlags = Camera::ClearFlags::SolidColor;
    cam.backgroundColor = Color::red();
    GameObject& sunObject = GameObject::Create("Sun");
    sunObject.transform().SetRotation(Quaternion::Euler(90, 0, 0));  // straight down
    Light& sun = sunObject.AddComponent<Light>();
    sun.intensity = 0.5f;
    sun.shadows = Light::Shadows::None;

    RegisterRenderAssets();
    SceneRenderSettings& settings = GameObject::Create("Settings").AddComponent<SceneRenderSettings>();
    (void)settings;  // awoke with the defaults on creation
    // The lookup by name needs RegisterRenderAssets() to have run. Both values are written after
    // the settings component has awoken with its defaults, so these are the ones the frame should
    // show.
    RenderSettings::skybox = Ref<Material>(Assets::Find<Material>("Sky Sunset"));
    RenderSettings::fogEndDistance = 99.0f;

    const RenderFrame f = Frame();
    EXPECT_EQ(f.camera.position, (Vector3{1, 2, -3}));
    EXPECT_EQ(f.camera.fieldOfView, 48);
    EXPECT_EQ(f.camera.clear, ClearMode::SolidColor);
    EXPECT_EQ(f.camera.background, Color::red());
    // A pitch of 90 degrees turns the forward axis from +Z to -Y. The check allows for rounding
    // because the rotation goes through sines and cosines.
    EXPECT_NEAR(f.sun.direction.y, -1.0f, 1e-5f);
    EXPECT_EQ(f.sun.intensity, 0.5f);
    EXPECT_FALSE(f.sun.shadows);
    EXPECT_EQ(f.sky.horizon, FindSky("Sunset")->horizon);
    EXPECT_EQ(f.fog.end, 99.0f);

    // A second, deeper camera draws only while there is no main camera.
    GameObject& other = GameObject::Create("Other");
    // Depth 5 does not make this the main camera, since it lacks the MainCamera tag. Once the
    // tagged one is disabled, main() returns null, yet the frame is still built from this camera.
    other.AddComponent<Camera>().depth = 5;
    other.transform().SetPosition({9, 9, 9});
    EXPECT_EQ(Camera::main(), &cam);
    cam.SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Frame().camera.position, (Vector3{9, 9, 9}));
}

TEST_F(RenderSceneTest, CameraMapsBetweenWorldAndScreen) {
    GameObject& o = GameObject::Create("Cam");
    o.transform().SetPositionAndRotation({0, 1, 0}, Quaternion::Euler(0, 90, 0));  // looking down +X
    Camera& cam = o.AddComponent<Camera>();
    // The point lies on the view axis, at the camera's own height of 1, so it lands in the middle
    // of a 1280 by 720 screen. The z that comes back is the distance ahead of the camera, here 10.
    const Vector3 ahead = cam.WorldToScreenPoint({10, 1, 0});
    EXPECT_NEAR(ahead.x, 640, 0.01f);
    EXPECT_NEAR(ahead.y, 360, 0.01f);
    EXPECT_NEAR(ahead.z, 10, 1e-4f);
    EXPECT_GT(cam.WorldToScreenPoint({10, 3, 0}).y, 360);  // up is up
    EXPECT_LT(cam.WorldToScreenPoint({10, 1, 2}).x, 640);  // +Z is on the left when facing +X
    const Ray centre = cam.ScreenPointToRay({640, 360, 0});
    EXPECT_NEAR(centre.direction.x, 1.0f, 1e-5f);
    // A point 540 left of the centre and 240 above it, at depth 7. Being off both axes by
    // different amounts, it would show a swapped or mirrored axis, which the centre point cannot.
    const Vector3 corner{100, 600, 7};
    const Vector3 back = cam.WorldToScreenPoint(cam.ScreenToWorldPoint(corner));
    EXPECT_NEAR(back.x, corner.x, 0.01f);
    EXPECT_NEAR(back.y, corner.y, 0.01f);
    EXPECT_NEAR(back.z, corner.z, 1e-3f);
}

TEST_F(RenderSceneTest, RenderersBecomeDrawItemsWithTheirMaterials) {
    Texture skin("Skin", Bitmap(2, 2));
    Material glass("Glass", MaterialShader::Lit, Color{0, 0, 1, 1});
    glass.SetFloat("_Transparency", 0.25f);
    glass.mainTexture = &skin;
    GameObject& a = Cube("A", &glass, {3, 0, 0});
    a.GetComponent<MeshRenderer>()->sortingOrder = 4;
    Cube("B", nullptr, {0, 5, 0});
    Cube("Hidden", &glass).SetActive(false);
    Cube("Off", &glass).GetComponent<MeshRenderer>()->SetEnabled(false);

    const RenderFrame f = Frame();
    // Four objects exist but two are drawn: an inactive object and a disabled renderer each drop
    // out. The test stops here on a mismatch because the lines below index into the list.
    ASSERT_EQ(f.items.size(), 2u);
    const DrawItem& item = f.items[0];
    EXPECT_TRUE(Near(item.world, a.transform().localToWorldMatrix()));
    EXPECT_EQ(item.material.color, (Color{0, 0, 1, 1}));
    EXPECT_EQ(item.material.transparency, 0.25f);
    // The id is in the map because Frame() passed the texture through Number(); at() would throw
    // had the builder never asked for it.
    EXPECT_EQ(item.material.mainTexture.value, ids_.at(&skin));
    EXPECT_EQ(item.sortingOrder, 4);
    EXPECT_EQ(f.items[1].material.kind, ShaderKind::Lit);  // no material: the default
    EXPECT_EQ(f.items[1].material.color, Color::white());

    // One material a sub-mesh: a second sub-mesh without one is not drawn.
    Mesh twoParts("Two", CombineSubMeshes({Box({1, 1, 1}, Color::white()), Sphere(1, 6, 4, Color::white())}));
    a.GetComponent<MeshFilter>()->mesh = &twoParts;
    // A now has two sub-meshes and one material, so it still gives one item, and B gives the
    // other. With a second material added, A fills items 0 and 1 and B moves to 2.
    EXPECT_EQ(Frame().items.size(), 2u);
    Material second("Second");
    a.GetComponent<MeshRenderer>()->sharedMaterials.emplace_back(&second);
    const RenderFrame both = Frame();
    ASSERT_EQ(both.items.size(), 3u);
    EXPECT_EQ(both.items[1].subMesh, 1);
}

TEST_F(RenderSceneTest, AMaterialOfItsOwnChangesOnlyThatRenderer) {
    Material rock("Rock");
    MeshRenderer& near = *Cube("Near", &rock).GetComponent<MeshRenderer>();
    MeshRenderer& far = *Cube("Far", &rock).GetComponent<MeshRenderer>();
    // The first call gives the renderer its own copy and puts it in place of the shared one; later
    // calls return that same copy. Edits made through it therefore leave rock, and the other
    // renderer using it, unchanged.
    Material* own = near.material();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, &rock);
    EXPECT_EQ(near.material(), own);  // made once
    // The copy starts with rock's value of 1, so halfway to 0 gives the 0.5 expected in the frame.
    own->SetFloat("_Transparency", Mathf::Lerp(own->GetFloat("_Transparency"), 0.0f, 0.5f));
    EXPECT_EQ(rock.GetFloat("_Transparency"), 1.0f);
    EXPECT_EQ(far.sharedMaterial(), &rock);
    const RenderFrame f = Frame();
    EXPECT_EQ(f.items[0].material.transparency, 0.5f);
    EXPECT_EQ(f.items[1].material.transparency, 1.0f);

    // A copy of the object gets a material of its own too when it asks.
    GameObject& copy = Instantiate(near.gameObject());
    MeshRenderer& copied = *copy.GetComponent<MeshRenderer>();
    // Instantiating carries over the reference, so both renderers point at the same material until
    // the new one calls material() and gets a separate copy.
    EXPECT_EQ(copied.sharedMaterial(), own);
    EXPECT_NE(copied.material(), own);
    // The renderer has a single material, so index 3 is past the end and gives null.
    EXPECT_EQ(near.materialAt(3), nullptr);
}

// A small creature: a body, a head on it and a jaw hinged under the head, each part with a skin
// sub-mesh and a detail one.
ModelData JawModel() {
    ModelData m;
    m.name = "Jaw";
    // Each part uses the same two sub-meshes in the same order, skin then details. The materials
    // passed to CreateModelObject follow that order.
    const MeshData part = CombineSubMeshes({Box({1, 1, 1}, Color::green()), Sphere(0.1f, 6, 4, Color::white())});
    // AddPart returns the new part's index, which the next part names as its parent; -1 marks the
    // root. A parent must therefore be added before its children.
    const int body = m.AddPart("Body", -1, {0, 0.5f, 0}, part);
    const int head = m.AddPart("Head", body, {0, 0.3f, 0.8f}, part);
    m.AddPart("Jaw", head, {0, -0.2f, 0.3f}, part);
    return m;
}

TEST_F(RenderSceneTest, ModelObjectsDrawAsRigsThatFollowTheirParts) {
    const ModelData model = JawModel();
    std::unique_ptr<Mesh> mesh = Mesh::FromModel(model);
    Material skin("Skin"), details("Details");
    GameObject& creature = CreateModelObject(model, *mesh, {&skin, &details});
    creature.transform().SetPosition({0, 0, 5});
    SkinnedMeshRenderer* rig = creature.GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(rig, nullptr);
    ASSERT_EQ(rig->bones.size(), model.parts.size());
    // The creature stands at z = 5 and the matrices are still identity, so they describe movement
    // away from the rest pose relative to the creature, not positions in the world.
    for (const Matrix4x4& m : rig->BoneMatrices()) EXPECT_TRUE(Near(m, Matrix4x4{}));  // at rest

    Transform* jaw = creature.transform().Find("Body/Head/Jaw");
    ASSERT_NE(jaw, nullptr);
    jaw->SetLocalRotation(Quaternion::Euler(35, 0, 0));
    const std::vector<Matrix4x4> posed = rig->BoneMatrices();
    // The same 35 degree turn is worked out a second way, from the model's own pose data with no
    // scene objects. The two results must agree for every part, including the body and head, which
    // did not move.
    const std::vector<Matrix4x4> expected = RigBoneMatrices(model, [&] {
        ModelPose p = model.RestPose();
        SetPartRotation(model, p, "Jaw", Quaternion::Euler(35, 0, 0));
        return p;
    }());
    for (size_t i = 0; i < posed.size(); ++i) EXPECT_TRUE(Near(posed[i], expected[i])) << model.parts[i].name;

    const RenderFrame f = Frame();
    // Three parts with two sub-meshes each still make two items, one for each material. Both share
    // a single set of three bone matrices, which is why f.bones holds 3 and not 6.
    ASSERT_EQ(f.items.size(), 2u);  // skin and details
    EXPECT_EQ(f.items[0].boneCount, model.parts.size());
    EXPECT_EQ(f.bones.size(), model.parts.size());
    EXPECT_TRUE(Near(f.items[0].world, creature.transform().localToWorldMatrix()));

    // A model of one part is a plain mesh renderer.
    ModelData block;
    block.name = "Block";
    block.AddPart("Block", -1, {}, Box({1, 1, 1}, Color::white()));
    std::unique_ptr<Mesh> blockMesh = Mesh::FromModel(block);
    GameObject& h = CreateModelObject(block, *blockMesh, {});
    EXPECT_NE(h.GetComponent<MeshRenderer>(), nullptr);
    EXPECT_EQ(h.transform().childCount(), 0);
}

TEST_F(RenderSceneTest, ParticleSystemsPlayWithGameTime) {
    GameObject& o = GameObject::Create("Splash");
    ParticleSystem& ps = o.AddComponent<ParticleSystem>();  // plays as it wakes
    ps.effect = ParticleEffect::Splash;
    // The component already began playing when it was added, before the effect was chosen, so it
    // is started again with Splash. The exact burst count below shows that nothing is left over
    // from the first start.
    ps.Play();
    Frames(1);
    const int first = ps.particleCount();
    EXPECT_EQ(first, ParticleEffectSettings(ParticleEffect::Splash).burst);
    EXPECT_EQ(Frame().particles.size(), static_cast<size_t>(first));

    // Paused, nothing moves and nothing dies.
    RenderFrame before = Frame();
    Time::SetTimeScale(0);
    Frames(30);
    EXPECT_EQ(Frame().particles[0].position, before.particles[0].position);
    Time::SetTimeScale(1);
    // At 0.02 a frame this runs 2.0 of game time, long enough for the whole splash to die out and
    // the system to stop by itself. The 30 paused frames before it did not count.
    Frames(100);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());

    // Hidden and shown again (the swim spray), it starts afresh; hidden, it draws nothing.
    ps.effect = ParticleEffect::Spray;
    o.SetActive(false);
    o.SetActive(true);
    Frames(10);
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_GT(ps.particleCount(), 0);
    o.SetActive(false);
    EXPECT_TRUE(Frame().particles.empty());
    EXPECT_TRUE(ps.CallOperation("Emit", Arg{5}));
}

TEST_F(RenderSceneTest, QualityLevelsSwitchByIndexAndClamp) {
    EXPECT_EQ(QualitySettings::names().size(), 6u);
    EXPECT_EQ(QualitySettings::current().name, "High");
    QualitySettings::SetQualityLevel(2);
    EXPECT_EQ(QualitySettings::current().name, "Medium");
    LogCapture log;
    // Six levels give the indices 0 to 5, so 9 is clamped to 5 and reported in the log. The
    // capture has to exist before this call to see the message.
    QualitySettings::SetQualityLevel(9);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 5);
    EXPECT_TRUE(log.Contains("no level 9"));
    ClassWideBase::ResetAll();
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 3);
}

TEST_F(RenderSceneTest, CanvasesDrawOnScreenAndInTheWorld) {
    RegisterRenderAssets();
    Canvas& screen = GameObject::Create("HUD").AddComponent<Canvas>();
    GameObject& bar = GameObject::Create("Bar");
    bar.transform().SetParent(&screen.transform(), false);
    RectTransform& rt = bar.AddComponent<RectTransform>();
    // With both anchors on the same point the rectangle does not stretch, so sizeDelta is its full
    // size of 200 by 40. Anchors measure y upwards, so 1 is the top, while the drawn rectangle
    // below reports the top as y = 0.
    rt.anchorMin = rt.anchorMax = {0, 1};  // top left
    rt.pivot = {0, 1};
    rt.sizeDelta = {200, 40};
    Image& image = bar.AddComponent<Image>();
    image.sprite = "rounded:10";
    image.fillMethod = Image::FillMethod::Horizontal;
    image.SetFillAmount(0.5f);

    Canvas& world = GameObject::Create("Health Bar").AddComponent<Canvas>();
    world.renderMode = Canvas::RenderMode::WorldSpace;
    world.gameObject().AddComponent<RectTransform>().sizeDelta = {100, 20};
    world.transform().SetPosition({0, 2, 0});
    world.transform().SetLocalScale({0.01f, 0.01f, 0.01f});
    GameObject& fill = GameObject::Create("Fill");
    fill.transform().SetParent(&world.transform(), false);
    RectTransform& stretched = fill.AddComponent<RectTransform>();
    // Anchors spanning 0 to 1 with a sizeDelta of zero make the fill exactly as large as its
    // canvas, 100 by 20.
    stretched.anchorMin = {0, 0};
    stretched.anchorMax = {1, 1};
    stretched.sizeDelta = {0, 0};
    fill.AddComponent<Image>().color = Color::green();
    GameObject& label = GameObject::Create("Label");
    label.transform().SetParent(&fill.transform(), false);
    label.AddComponent<RectTransform>();
    label.AddComponent<Text>().text = "Boar";

    const RenderFrame f = Frame();
    ASSERT_EQ(f.ui.items.size(), 1u);
    const UiImage& drawn = std::get<UiImage>(f.ui.items[0]);
    EXPECT_NEAR(drawn.rect.x, 0, 0.01f);
    EXPECT_NEAR(drawn.rect.y, 0, 0.01f);  // the top of the screen, y down
    EXPECT_NEAR(drawn.rect.width, 200, 0.01f);
    EXPECT_NEAR(drawn.cornerRadius, 10, 0.01f);
    EXPECT_EQ(drawn.fillAmount, 0.5f);
    ASSERT_EQ(f.worldCanvases.size(), 1u);
    EXPECT_TRUE(Near(f.worldCanvases[0].world, world.transform().localToWorldMatrix()));
    ASSERT_EQ(f.worldCanvases[0].ui.items.size(), 2u);
    const UiImage& green = std::get<UiImage>(f.worldCanvases[0].ui.items[0]);
    EXPECT_EQ(green.color, Color::green());
    // The canvas pivots about its middle, so the left edge is at -100 / 2 = -50 and the other at
    // -20 / 2 = -10. The 0.01 scale is not applied here; it travels in the canvas's world matrix.
    EXPECT_NEAR(green.rect.x, -50, 0.01f);  // canvas units about the canvas's pivot
    EXPECT_NEAR(green.rect.y, -10, 0.01f);
    EXPECT_EQ(std::get<UiText>(f.worldCanvases[0].ui.items[1]).text, "Boar");

    // A sprite by the name of a registered texture, or by an unknown name (plain colour).
    image.sprite = "Checker";
    EXPECT_TRUE(std::get<UiImage>(Frame().ui.items[0]).texture.valid());
    // An unknown name does not remove the image: the item is still in the list, just without a
    // texture.
    image.sprite = "no such sprite";
    EXPECT_FALSE(std::get<UiImage>(Frame().ui.items[0]).texture.valid());
}

TEST_F(RenderSceneTest, WaterFollowsItsObject) {
    GameObject& sea = GameObject::Create("Sea");
    sea.transform().SetPosition({4, -0.5f, 2});
    Water& water = sea.AddComponent<Water>();
    water.size = {50, 30};
    const RenderFrame f = Frame();
    ASSERT_EQ(f.water.size(), 1u);
    EXPECT_EQ(f.water[0].centre, (Vector3{4, -0.5f, 2}));
    EXPECT_EQ(f.water[0].size, (Vector2{50, 30}));
}

TEST_F(RenderSceneTest, RenderAssetsRegisterOnceUnderTheirNames) {
    RegisterRenderAssets();
    // Capturing starts after the first registration, so the check covers only messages from the
    // second call.
    LogCapture log;
    RegisterRenderAssets();  // again: nothing new, nothing refused
    EXPECT_FALSE(log.Contains("name"));
    for (const char* sky : {"Sky Day", "Sky Sunset", "Sky Night"}) {
        const Material* m = Assets::Find<Material>(sky);
        ASSERT_NE(m, nullptr) << sky;
        EXPECT_EQ(m->shader, MaterialShader::Sky);
    }
    for (const char* mesh : {"Cube", "Sphere", "Capsule", "Cylinder", "Cone", "Plane"}) EXPECT_NE(Assets::Find<Mesh>(mesh), nullptr) << mesh;
    EXPECT_NE(Assets::Find<Texture>("Scales"), nullptr);
}

}  // namespace
}  // namespace sj
