/*
 * Loads a demonstration scene once and then describes it as a RenderFrame for any given time. Load
 * builds each model and uploads it, either as separate parts or as one rig mesh, and keeps the
 * model beside its mesh ids. Frame poses those models and turns them into draw items through
 * AddParts and AddRig, then adds effects, health bars and the HUD. Frame changes no member, so the
 * same time and size describe the same scene, whatever was drawn before. It needs the assets that
 * a successful Load leaves behind.
 */
#include "game/content/showcase.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/content/beach.h"
#include "game/content/icons.h"
#include "game/content/models.h"
#include "game/content/palette.h"
#include "platform/render/hash.h"
#include "platform/render/particles.h"
#include "platform/render/primitives.h"
#include "platform/render/procedural_textures.h"

namespace sj {
namespace {

using namespace Palette;

Matrix4x4 Place(const Vector3& p, float yaw, float scale = 1.0f) {
    return Matrix4x4::TRS(p, Quaternion::Euler(0, yaw, 0), {scale, scale, scale});
}

// A model drawn part by part (props), each part one mesh of one or more sub-meshes.
struct PartsAsset {
    // The model stays after the upload because AddParts needs its part matrices and sub-mesh
    // counts. Entry i of `parts` is the mesh of model part i.
    ModelData model;
    std::vector<MeshId> parts;
};

// A creature drawn as one rig mesh, its parts moved by bone matrices.
struct RigAsset {
    ModelData model;
    MeshId mesh;
    // Counted from the joined mesh, which is not kept, so AddRig knows how many items to draw.
    int subMeshes = 1;
};

}  // namespace

struct Showcase::Assets {
    MeshId terrain, coin;
    std::vector<PartsAsset> palms, rocks, bushes;
    PartsAsset hut, jetty, boat;
    RigAsset gator, deer, boar;
    std::vector<RigAsset> people;
    // In order: scales, stripes, spots. SkinTexture hands them out by this index.
    TextureId skins[3];
    TextureId heart, clock, coinIcon, tooth, pause, bolt;
};

namespace {

bool Upload(GpuRenderer& r, const MeshData& m, MeshId& out, std::string& error) {
    out = r.UploadMesh(m, error);
    return out.valid();
}

// The ids are appended, so `out` must start empty for them to match the model's parts. After a
// failure it holds only the parts uploaded so far.
bool UploadParts(GpuRenderer& r, ModelData model, PartsAsset& out, std::string& error) {
    out.model = std::move(model);
    // The loop reads out.model because `model` has been moved from.
    for (const ModelPart& p : out.model.parts) {
        MeshId id;
        if (!Upload(r, p.mesh, id, error)) return false;
        out.parts.push_back(id);
    }
    return true;
}

bool UploadRig(GpuRenderer& r, ModelData model, RigAsset& out, std::string& error) {
    out.model = std::move(model);
    const MeshData mesh = BuildRigMesh(out.model);
    out.subMeshes = mesh.SubMeshCount();
    return Upload(r, mesh, out.mesh, error);
}

// With no pose the parts stand as the model was built. The one material goes to each sub-mesh of
// each part.
void AddParts(RenderFrame& f, const PartsAsset& a, const Matrix4x4& world, const ModelPose* pose = nullptr,
              const MaterialParams& material = {}) {
    const std::vector<Matrix4x4> m = pose ? PartMatrices(a.model, *pose) : PartMatrices(a.model);
    for (size_t i = 0; i < a.parts.size(); ++i)
        for (int s = 0; s < a.model.parts[i].mesh.SubMeshCount(); ++s) {
            DrawItem item;
            item.mesh = a.parts[i];
            item.subMesh = s;
            // The part's matrix applies first and the world placement after it, so the whole prop
            // moves as one.
            item.world = world * m[i];
            item.material = material;
            f.items.push_back(item);
        }
}

void AddRig(RenderFrame& f, const RigAsset& a, const Matrix4x4& world, const ModelPose& pose,
            const std::vector<MaterialParams>& materials) {
    const std::vector<Matrix4x4> bones = RigBoneMatrices(a.model, pose);
    // The offset must be read before the insert, since this rig's bones begin where the list
    // ended. If the first rig has 10 bones, the second starts at 10.
    const uint32_t offset = static_cast<uint32_t>(f.bones.size());
    f.bones.insert(f.bones.end(), bones.begin(), bones.end());
    for (int s = 0; s < a.subMeshes; ++s) {
        DrawItem item;
        item.mesh = a.mesh;
        item.subMesh = s;
        item.world = world;
        // Sub-meshes beyond the end of the list get a default material, so callers may pass fewer.
        item.material = s < static_cast<int>(materials.size()) ? materials[s] : MaterialParams{};
        item.boneOffset = offset;
        item.boneCount = static_cast<uint32_t>(bones.size());
        f.items.push_back(item);
    }
}

void Rotate(const ModelData& m, ModelPose& pose, const char* part, float x, float y, float z) {
    const int i = m.Find(part);
    // The turn is added to the part's rest rotation and replaces what the pose held, so a second
    // call for the same part overrides the first. A name the model lacks is ignored.
    if (i >= 0) pose.rotation[i] = m.parts[i].rotation * Quaternion::Euler(x, y, z);
}

// Simulates an effect from its start to `time` at a fixed step, so a frame never depends on
// how it was reached.
void AddEffect(RenderFrame& f, ParticleEffect effect, uint32_t seed, const Matrix4x4& at, float startedAt, float time) {
    if (time < startedAt) return;
    // The simulation starts afresh with the same seed on each call, so nothing is carried over
    // from one frame to the next.
    ParticleSimulation sim(ParticleEffectSettings(effect), seed);
    sim.Play();
    const float dt = 1.0f / 60.0f;
    // The half step absorbs rounding and picks the nearest whole number of steps: an age of 0.35 s
    // gives 21. Each step uses the present `at`, so a moving emitter acts as if it had been here
    // since the start.
    for (float t = startedAt; t + dt * 0.5f < time; t += dt) sim.Step(dt, at);
    sim.AppendTo(f.particles);
}

void HealthBar(RenderFrame& f, const Vector3& at, float health) {
    WorldCanvas c;
    const Quaternion facing = f.camera.rotation;
    const float unit = 0.012f;  // metres per canvas unit
    // The inner matrix moves the middle of the 100 by 14 panel to the origin, so the bar is
    // centred on `at` and measures 1.2 m across. It copies the camera's rotation, so the camera
    // must be set first.
    c.world = Matrix4x4::TRS(at, facing, {unit, unit, unit}) * Matrix4x4::TRS({-50, -7, 0}, Quaternion::identity(), Vector3::one());
    c.ui.Panel({0, 0, 100, 14}, UiHealthBack, 7);
    UiImage bar;
    bar.rect = {2, 2, 96, 10};
    // A fraction of exactly 0.4 already shows red.
    bar.color = health > 0.4f ? UiHealth : Hex(0xE8505B);
    bar.cornerRadius = 5;
    bar.fillMethod = FillMethod::Horizontal;
    bar.fillAmount = health;
    c.ui.Image(bar);
    f.worldCanvases.push_back(c);
}

struct HudIcons {
    // All five have the same type and Frame fills them by position, so a changed order would still
    // compile but show the wrong icons.
    TextureId heart, clock, coin, pause, bolt;
};

void Hud(RenderFrame& f, const HudIcons& a, float time, int width, int height) {
    UiDrawList& ui = f.ui;
    // Landscape screens follow their height, portrait ones their width, so the HUD always fits.
    ui.scale = CanvasScale(static_cast<float>(width), static_cast<float>(height), 1280, 720, width >= height ? 1.0f : 0.0f);
    // The layout below is in canvas units, with right and bottom edges measured back from W and H.
    // At 1920 by 1080 the scale is 1.5, which gives 1280 by 720.
    const float W = width / ui.scale, H = height / ui.scale;
    auto icon = [&](TextureId t, UiRect r, Color c) {
        UiImage i;
        i.rect = r;
        i.texture = t;
        i.color = c;
        ui.Image(i);
    };
    auto text = [&](UiRect r, const std::string& s, float size, TextAnchor anchor, Color c = UiTextColor) {
        UiText t;
        t.rect = r;
        t.text = s;
        t.fontSize = size;
        t.alignment = anchor;
        t.color = c;
        t.wrap = false;
        t.shadow = true;
        ui.Text(t);
    };

    // Health, top left.
    ui.Panel({20, 20, 330, 58}, UiPanel, 16);
    icon(a.heart, {30, 29, 40, 40}, Hex(0xFF5A6A));
    UiImage back;
    back.rect = {80, 36, 255, 26};
    back.color = UiHealthBack;
    back.cornerRadius = 13;
    ui.Image(back);
    // Copying the back keeps both bars the same shape. The fill of 0.72 and the text "72 / 100"
    // are separate values and must be changed together.
    UiImage health = back;
    health.color = UiHealth;
    health.fillMethod = FillMethod::Horizontal;
    health.fillAmount = 0.72f;
    health.outlineWidth = 2;
    health.outlineColor = Hex(0x3C9C3C);
    ui.Image(health);
    text({80, 36, 255, 26}, "72 / 100", 20, TextAnchor::MiddleCenter);

    // Countdown and mission, top centre.
    const int seconds = std::max(0, 84 - static_cast<int>(time));
    char clock[16];
    std::snprintf(clock, sizeof(clock), "%02d:%02d", seconds / 60, seconds % 60);
    ui.Panel({W / 2 - 110, 16, 220, 66}, UiPanel, 20);
    icon(a.clock, {W / 2 - 96, 29, 40, 40}, Hex(0xFFD93B));
    text({W / 2 - 50, 16, 150, 66}, clock, 44, TextAnchor::MiddleCenter);
    ui.Panel({W / 2 - 170, 90, 340, 36}, Color{0, 0, 0, 0.35f}, 18);
    text({W / 2 - 170, 90, 340, 36}, "Hunt the villagers: 3 / 5", 22, TextAnchor::MiddleCenter, Hex(0xFFF3C4));

    // Coins and pause, top right.
    ui.Panel({W - 290, 20, 180, 58}, UiPanel, 16);
    icon(a.coin, {W - 280, 29, 40, 40}, Hex(0xFFC53B));
    text({W - 232, 20, 115, 58}, "1,250", 30, TextAnchor::MiddleLeft);
    UiImage pauseBack;
    pauseBack.rect = {W - 96, 20, 58, 58};
    pauseBack.color = UiButton;
    pauseBack.cornerRadius = 16;
    pauseBack.outlineWidth = 3;
    pauseBack.outlineColor = UiButtonDark;
    ui.Image(pauseBack);
    icon(a.pause, {W - 83, 33, 32, 32}, Color::white());

    // Joystick, bottom left.
    UiImage pad;
    pad.rect = {60, H - 240, 180, 180};
    pad.color = Color{1, 1, 1, 0.18f};
    pad.cornerRadius = 90;
    pad.outlineWidth = 4;
    pad.outlineColor = Color{1, 1, 1, 0.45f};
    ui.Image(pad);
    UiImage knob = pad;
    // 60 + 50 centres the 80-wide knob on the 180-wide pad. The extra 22 and -18 push it right and
    // up, as if a thumb held it there.
    knob.rect = {60 + 50 + 22, H - 240 + 50 - 18, 80, 80};
    knob.cornerRadius = 40;
    knob.color = Color{1, 1, 1, 0.75f};
    knob.outlineColor = Color{1, 1, 1, 0.9f};
    ui.Image(knob);

    // Actions, bottom right: bite, sprint (held), a power-up cooling down, a spent revive.
    ui.Button({W - 230, H - 200, 180, 120}, "BITE", ButtonState::Normal, Hex(0xE8505B));
    ui.Button({W - 400, H - 150, 150, 80}, "SPRINT", ButtonState::Pressed, UiButton);
    UiImage power;
    power.rect = {W - 360, H - 270, 90, 90};
    power.color = Color{0, 0, 0, 0.45f};
    power.cornerRadius = 45;
    ui.Image(power);
    UiImage cooldown = power;
    cooldown.color = UiAccent;
    cooldown.fillMethod = FillMethod::Radial360;
    cooldown.fillOrigin = 2;
    cooldown.fillAmount = 0.62f;
    ui.Image(cooldown);
    // Insets of 20 centre the 50-wide icon in the 90-wide disc.
    icon(a.bolt, {W - 340, H - 250, 50, 50}, Color::white());
    ui.Button({W - 230, H - 262, 180, 48}, "REVIVE", ButtonState::Disabled, Hex(0x49A0E8));

    // Camera zoom, a slider at the right edge.
    ui.Panel({W - 330, 100, 300, 44}, UiPanel, 14);
    text({W - 322, 100, 80, 44}, "Zoom", 20, TextAnchor::MiddleLeft);
    ui.Slider({W - 250, 110, 200, 24}, 0.4f, ButtonState::Normal, UiAccent);
}

}  // namespace

// Defined here, below Assets, because deleting the assets needs the complete type.
Showcase::~Showcase() = default;

// An index out of range takes the nearest skin: -1 gives the first and 7 the last.
TextureId Showcase::SkinTexture(int index) const { return assets_->skins[Mathf::Clamp(index, 0, 2)]; }

// Stops at the first upload that fails and returns null, with `error` passed to each upload to
// carry the reason. The seed drives the varied props, the people and the spotted skin.
std::unique_ptr<Showcase> Showcase::Load(GpuRenderer& r, uint32_t seed, std::string& error) {
    std::unique_ptr<Showcase> s(new Showcase());
    s->seed_ = seed;
    s->assets_ = std::make_unique<Assets>();
    Assets& a = *s->assets_;

    if (!Upload(r, BeachMesh(), a.terrain, error)) return nullptr;
    // The quarter turn stands the coin on its edge, so that Frame's spin about the upright axis
    // shows its faces in turn.
    if (!Upload(r, Moved(Cylinder(0.32f, 0.08f, 10, Hex(0xFFC53B)), {}, Quaternion::Euler(90, 0, 0)), a.coin, error)) return nullptr;

    a.palms.resize(3);
    a.rocks.resize(3);
    a.bushes.resize(2);
    for (int i = 0; i < 3; ++i) {
        // The multipliers keep the seeds of the three variants apart. Unsigned overflow simply
        // wraps round.
        if (!UploadParts(r, PalmModel(seed * 31 + i), a.palms[i], error)) return nullptr;
        if (!UploadParts(r, RockModel(seed * 17 + i), a.rocks[i], error)) return nullptr;
    }
    for (int i = 0; i < 2; ++i)
        if (!UploadParts(r, BushModel(seed * 13 + i), a.bushes[i], error)) return nullptr;
    // Twelve planks make a jetty 6 long. Frame places the boat and the angler to suit that length.
    if (!UploadParts(r, HutModel(), a.hut, error) || !UploadParts(r, JettyModel(12), a.jetty, error) ||
        !UploadParts(r, BoatModel(), a.boat, error))
        return nullptr;
    if (!UploadRig(r, AlligatorModel(), a.gator, error) || !UploadRig(r, DeerModel(), a.deer, error) ||
        !UploadRig(r, BoarModel(), a.boar, error))
        return nullptr;
    // Frame uses the first three people as walkers and the fourth as the angler.
    a.people.resize(4);
    for (int i = 0; i < 4; ++i)
        if (!UploadRig(r, PersonModel(PersonLookFromSeed(seed * 7 + i)), a.people[i], error)) return nullptr;

    const Bitmap skins[3] = {ScalesTexture(128, 8, Color{1, 1, 1}, Color{0.72f, 0.76f, 0.68f}),
                             StripesTexture(128, 6, Color{1, 1, 1}, Color{0.55f, 0.5f, 0.35f}),
                             SpotsTexture(128, seed, Color{1, 1, 1}, Color{0.35f, 0.3f, 0.25f})};
    for (int i = 0; i < 3; ++i)
        if (!(a.skins[i] = r.UploadTexture(skins[i], error)).valid()) return nullptr;
    // Pairs each icon with the field that receives its texture, so one loop can upload them all
    // and stop at the first failure.
    struct IconSlot { Icon icon; TextureId* id; };
    for (const IconSlot slot : {IconSlot{Icon::Heart, &a.heart}, IconSlot{Icon::Clock, &a.clock}, IconSlot{Icon::Coin, &a.coinIcon},
                                IconSlot{Icon::Tooth, &a.tooth}, IconSlot{Icon::Pause, &a.pause}, IconSlot{Icon::Bolt, &a.bolt}})
        if (!(*slot.id = r.UploadTexture(IconTexture(slot.icon, 64), error)).valid()) return nullptr;

    // The alligator starts with the scales; Frame gives this material to its first sub-mesh.
    s->gatorSkin_.mainTexture = a.skins[0];
    return s;
}

RenderFrame Showcase::Frame(float time, int width, int height) const {
    const Assets& a = *assets_;
    const uint32_t seed = seed_;
    RenderFrame f;
    f.time = time;
    f.sky = *FindSky("Day");
    f.camera.position = {1.8f, 2.9f, -11.0f};
    // Aims at a fixed point, so the position has to be set before this line.
    f.camera.rotation = Quaternion::LookRotation(Vector3{0.4f, 1.2f, 4.0f} - f.camera.position);
    // Keep at least 65 degrees across on narrow (portrait) screens.
    const float aspect = height > 0 ? static_cast<float>(width) / height : 1.0f;
    // Finds the upright angle that gives 65 degrees across. At an aspect of 0.5 it is about 104
    // degrees; at 16:9 it is about 39, so the 55 below wins. The view begins to widen at aspects
    // under about 1.22.
    const float minWide = 2.0f * std::atan(std::tan(32.5f * Mathf::Deg2Rad) / aspect) * Mathf::Rad2Deg;
    f.camera.fieldOfView = std::max(55.0f, minWide);
    f.camera.nearClip = 0.3f;
    f.camera.farClip = 400;
    f.sun.direction = Vector3{0.55f, -0.7f, 0.45f}.normalized();
    f.sun.color = Hex(0xFFF0D6);
    f.sun.intensity = 0.78f;
    f.ambient.sky = Hex(0x9DB8D9);
    f.ambient.ground = Hex(0x8C7A62);
    f.ambient.intensity = 0.62f;
    // Far things fade into the colour of the horizon. The sky must already be chosen.
    f.fog.color = f.sky.horizon;
    f.fog.start = 30;
    f.fog.end = 170;
    f.overlay.vignette = 0.35f;

    // Takes x and a distance d inland from the shoreline at that x, negative for out at sea, and
    // samples the height at the resulting spot so that things stand on the sand.
    auto ground = [](float x, float d) {
        const float z = BeachShoreZ(x) + d;
        return Vector3{x, BeachHeight(x, z), z};
    };

    DrawItem terrain;
    terrain.mesh = a.terrain;
    terrain.world = Matrix4x4::TRS({0, 0, 12}, Quaternion::identity(), Vector3::one());
    terrain.castShadows = false;
    f.items.push_back(terrain);

    WaterSurface water;
    water.centre = {0, 0, -12};
    water.size = {220, 150};
    water.shallow = Hex(0x49D6C8, 0.5f);
    water.deep = Hex(0x1A7FB0, 0.94f);
    water.waveHeight = 0.1f;
    water.waveLength = 9;
    water.depthFade = 1.6f;
    water.foamWidth = 0.3f;
    f.water.push_back(water);

    // Palms along the beach, their crowns swaying.
    const float palmX[] = {-17, -11, -4.5f, 5, 10.5f, 16, 23};
    // Seven palms share three models; the shift, turn and scale taken from the seed hide the
    // repeats.
    for (int i = 0; i < 7; ++i) {
        const float x = palmX[i] + (HashUnit(seed, i) - 0.5f) * 2.0f;
        const PartsAsset& palm = a.palms[i % 3];
        ModelPose pose = palm.model.RestPose();
        // The phase differs from palm to palm, so the crowns do not sway together.
        const float sway = std::sin(time * 1.3f + i * 1.7f);
        Rotate(palm.model, pose, "Crown", sway * 3.0f, 0, sway * 2.0f);
        AddParts(f, palm, Place(ground(x, 4.5f + HashUnit(seed, 10 + i) * 4.0f), HashUnit(seed, 20 + i) * 360, 0.95f + HashUnit(seed, 30 + i) * 0.25f),
                 &pose);
    }
    AddParts(f, a.hut, Place(ground(-15, 15), 175));
    AddParts(f, a.hut, Place(ground(-7.5f, 18), 195, 0.9f));
    for (int i = 0; i < 5; ++i)
        AddParts(f, a.bushes[i % 2], Place(ground(-20 + i * 9.5f + HashUnit(seed, 40 + i) * 3, 11 + HashUnit(seed, 50 + i) * 3), HashUnit(seed, 60 + i) * 360, 1.1f));
    const float rockX[] = {-12, -8.5f, 1, 7.5f, 13, 19, -2.5f, 26};
    // Pairs with rockX by index, so both lists need eight entries. Negative distances put rocks in
    // the water, and 6 puts one well up the beach.
    const float rockD[] = {-0.3f, 0.4f, -0.8f, 0.2f, -0.5f, 0.6f, 6, 1};
    for (int i = 0; i < 8; ++i)
        AddParts(f, a.rocks[i % 3], Place(ground(rockX[i], rockD[i]) - Vector3{0, 0.15f, 0}, HashUnit(seed, 70 + i) * 360,
                                          0.6f + HashUnit(seed, 80 + i) * 0.8f));

    // Jetty out into the water with the boat moored beside it.
    const Vector3 jettyRoot{-3.4f, 0.0f, BeachShoreZ(-3.4f) + 1.2f};
    AddParts(f, a.jetty, Place(jettyRoot, 180));
    ModelPose boatPose = a.boat.model.RestPose();
    // A quick shake of 1.5 degrees either way suggests a running engine.
    Rotate(a.boat.model, boatPose, "Motor", 0, std::sin(time * 9) * 1.5f, 0);
    const Matrix4x4 boatWorld = Matrix4x4::TRS({jettyRoot.x + 1.9f, 0.04f * std::sin(time * 1.4f), jettyRoot.z - 4.6f},
                                               Quaternion::Euler(0, 168, 2.5f * std::sin(time * 1.1f)), Vector3::one());
    AddParts(f, a.boat, boatWorld, &boatPose);

    // The alligator bursting out of the shallows, jaws open.
    const RigAsset& g = a.gator;
    ModelPose gp = g.model.RestPose();
    const float breathe = std::sin(time * 2.0f);
    // Head and jaw follow the same wave, so they move in step; the jaw's turn stays between 34 and
    // 42 degrees.
    Rotate(g.model, gp, "Head", -14 - breathe * 2, 0, 0);
    Rotate(g.model, gp, "Jaw", 38 + breathe * 4, 0, 0);
    // Each tail segment lags the one before by 0.7 radians, so the bend travels down to the tip.
    for (int s = 1; s <= 4; ++s)
        Rotate(g.model, gp, ("Tail" + std::to_string(s)).c_str(), 0, 14.0f * std::sin(time * 2.4f - s * 0.7f), 0);
    Rotate(g.model, gp, "LegFL", 0, 25, 10);
    Rotate(g.model, gp, "LegFR", 0, -25, -10);
    const Vector3 gatorAt{2.9f, -0.1f, BeachShoreZ(2.9f) - 2.4f};
    const Matrix4x4 gatorWorld = Matrix4x4::TRS(gatorAt, Quaternion::Euler(-5, 222, 0), {1.3f, 1.3f, 1.3f});
    MaterialParams detail;
    AddRig(f, g, gatorWorld, gp, {gatorSkin_, detail});
    // Uses the body's matrix, scale included, but not the head's pose, so the splash stays put
    // while the head moves.
    const Vector3 mouth = gatorWorld.MultiplyPoint({0, 0.3f, 1.9f});
    // The start time moves along with `time`, so the splash is always 0.35 s old and the scene
    // shows it in mid-burst.
    AddEffect(f, ParticleEffect::Splash, seed + 1, Matrix4x4::TRS({mouth.x, 0.05f, mouth.z}, Quaternion::identity(), Vector3::one()),
              time - 0.35f, time);
    // This one starts at zero and is simulated again in full for each frame, so its cost grows
    // with time: 60 s takes 3600 steps.
    AddEffect(f, ParticleEffect::Spray, seed + 2,
              Matrix4x4::TRS(gatorWorld.MultiplyPoint({0, 0.1f, -1.6f}) * 1.0f, Quaternion::Euler(-40, 18, 0), Vector3::one()), 0,
              time);

    // People on the beach: walking, looking out, fleeing, fishing from the jetty.
    struct Walker { float x, d, yaw, stride, phase; bool fleeing; };
    const Walker walkers[] = {{6.5f, 3.2f, 250, 28, 0.0f, false}, {9.5f, 5.5f, 200, 0, 0.0f, false},
                              {1.5f, 2.6f, 30, 45, 1.1f, true}};
    for (int i = 0; i < 3; ++i) {
        const Walker& w = walkers[i];
        const RigAsset& p = a.people[i];
        ModelPose pose = p.model.RestPose();
        // A stride of zero leaves the limbs at rest, which is how the second figure stands still.
        // Only limbs move here; the walkers keep their places.
        const float swing = std::sin(time * (w.fleeing ? 9.0f : 5.0f) + w.phase) * w.stride;
        Rotate(p.model, pose, "LegL", swing, 0, 0);
        Rotate(p.model, pose, "LegR", -swing, 0, 0);
        if (w.fleeing) {
            Rotate(p.model, pose, "ArmL", -150 + swing * 0.3f, 0, -15);
            Rotate(p.model, pose, "ArmR", -150 - swing * 0.3f, 0, 15);
            Rotate(p.model, pose, "Torso", 12, 0, 0);
        } else {
            // The arms swing against the legs on the same side, at 0.8 of their reach.
            Rotate(p.model, pose, "ArmL", -swing * 0.8f, 0, -4);
            Rotate(p.model, pose, "ArmR", swing * 0.8f, 0, 4);
        }
        AddRig(f, p, Place(ground(w.x, w.d), w.yaw + HashUnit(seed, 90 + i) * 20), pose, {MaterialParams{}});
    }
    {
        const RigAsset& p = a.people[3];
        ModelPose pose = p.model.RestPose();
        Rotate(p.model, pose, "ArmR", -70, 0, 0);
        Rotate(p.model, pose, "ArmL", -60, 0, 0);
        // 0.66 is the top of the jetty's planks, so it must follow any change to the deck height
        // in JettyModel.
        const Vector3 spot{jettyRoot.x - 0.3f, 0.66f, jettyRoot.z - 1.2f};
        AddRig(f, p, Place(spot, 160), pose, {MaterialParams{}});
    }

    // Wildlife at the edge of the grass: one deer grazing, one alert; a boar hit and bleeding.
    for (int i = 0; i < 2; ++i) {
        const RigAsset& d = a.deer;
        ModelPose pose = d.model.RestPose();
        if (i == 0) {
            Rotate(d.model, pose, "Neck", 70, 0, 0);
            Rotate(d.model, pose, "Head", 30, 0, 0);
        } else {
            Rotate(d.model, pose, "Head", -10, 25, 0);
        }
        // The comparison counts as 0 or 1, so only the alert deer turns its tail.
        Rotate(d.model, pose, "Tail", -25 * (i == 1), 0, 0);
        AddRig(f, d, Place(ground(13.5f + i * 4.5f, 11.5f + i * 1.5f), 240 - i * 40), pose, {MaterialParams{}, MaterialParams{}});
    }
    const Vector3 boarAt = ground(-4.5f, 7.0f);
    ModelPose bp = a.boar.model.RestPose();
    Rotate(a.boar.model, bp, "Head", 8 * std::sin(time * 3), 0, 0);
    AddRig(f, a.boar, Place(boarAt, 120), bp, {MaterialParams{}, MaterialParams{}});
    // Always 0.3 s old, like the splash, so the wound shows the same moment in each frame.
    AddEffect(f, ParticleEffect::Blood, seed + 3, Matrix4x4::TRS(boarAt + Vector3{0, 0.7f, 0}, Quaternion::identity(), Vector3::one()),
              time - 0.3f, time);
    HealthBar(f, boarAt + Vector3{0, 1.35f, 0}, 0.35f);
    // Hangs over the second deer, whose place works out as 13.5 + 4.5 = 18 and 11.5 + 1.5 = 13.
    // Moving that deer means changing these numbers too.
    HealthBar(f, ground(18.0f, 13.0f) + Vector3{0, 2.0f, 0}, 0.9f);

    // A coin to pick up, spinning in a sparkle.
    const Vector3 coinAt = ground(3.8f, 1.6f) + Vector3{0, 0.9f + 0.1f * std::sin(time * 3), 0};
    DrawItem coin;
    coin.mesh = a.coin;
    coin.world = Matrix4x4::TRS(coinAt, Quaternion::Euler(0, time * 120, 0), Vector3::one());
    coin.material.emission = 0.45f;
    f.items.push_back(coin);
    // The start snaps to the last multiple of 1.2 s, so the burst repeats: at 3.0 s it began at
    // 2.4 and is 0.6 s old.
    AddEffect(f, ParticleEffect::Burst, seed + 4, Matrix4x4::TRS(coinAt, Quaternion::identity(), Vector3::one()),
              std::floor(time / 1.2f) * 1.2f, time);

    f.depthOfField.enabled = true;
    // Measured from the alligator's own position, so the focus follows if it is moved.
    f.depthOfField.focalDistance = Vector3::Distance(f.camera.position, gatorAt);
    f.depthOfField.focalRange = 9;
    f.depthOfField.maxBlur = 0.8f;

    Hud(f, {a.heart, a.clock, a.coinIcon, a.pause, a.bolt}, time, width, height);
    return f;
}

}  // namespace sj
