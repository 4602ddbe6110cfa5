// The animals and people: skins coloured by face direction (dark backs, light bellies),
// details kept apart in sub-mesh 1.
#include <cmath>

#include "game/content/models.h"
#include "game/content/palette.h"
#include "platform/render/hash.h"
#include "platform/render/primitives.h"

namespace sj {
namespace {

using namespace Palette;

Quaternion Euler(float x, float y, float z) { return Quaternion::Euler(x, y, z); }

// Top, sides and belly from the face normal.
void TwoTone(MeshData& m, const Color& top, const Color& side, const Color& belly) {
    // For a unit normal, a face counts as top when it tilts up to about 53 degrees from straight
    // up, and as belly when it looks more than about 20 degrees below the horizon. The test uses
    // the mesh's own axes, before the part is placed or animated. Eyes, teeth and hooves stay out
    // of the mesh passed in, so they keep their own colours.
    ColorFaces(m, [&](const Vector3& n, const Vector3&) { return n.y < -0.35f ? belly : (n.y > 0.6f ? top : side); });
}

// The order sets the sub-mesh index and so the material: skin first, details second. Swapping them
// would put the skin material on the teeth and eyes.
MeshData WithDetails(const MeshData& skin, const MeshData& detail) { return CombineSubMeshes({skin, detail}); }

// A loop for a lofted snout or tail: flat-bottomed (or flat-topped) hexagon of width w, height h.
std::vector<Vector3> Hexagon(float z, float w, float h, float yBottom) {
    // The points run from one bottom corner up that side, across and down the other, in the same
    // order for each loop, so that lofted loops match point for point. The sides stay at full
    // width up to 0.6 of h, then draw in to 0.6 of w. A negative h builds away from yBottom
    // downwards: the jaw's -0.13 gives y = 0, -0.078 and -0.13.
    return {{-w / 2, yBottom, z},           {-w / 2, yBottom + h * 0.6f, z}, {-w * 0.3f, yBottom + h, z},
            {w * 0.3f, yBottom + h, z},     {w / 2, yBottom + h * 0.6f, z},  {w / 2, yBottom, z}};
}

MeshData ToothCone(float r, float h) { return Cone(r, h, 3, Palette::Tooth); }

}  // namespace

// Each part's position is relative to its parent, and its origin is the hinge it turns about. The
// clips find parts by paths such as "Body/Head/Jaw" and "Body/Tail1/Tail2", so renaming a part or
// changing its parent cuts it off from its animation.
ModelData AlligatorModel() {
    ModelData m;
    m.name = "Alligator";

    // A sphere of radius 1 makes the scale read as half sizes: the body is 1.0 wide, 0.5 high and
    // 1.9 long.
    MeshData body = Moved(Sphere(1.0f, 8, 6, Gator), {0, 0, 0}, Quaternion::identity(), {0.5f, 0.25f, 0.95f});
    for (int i = 0; i < 5; ++i)
        for (const float x : {-0.13f, 0.13f}) Add(body, Cone(0.06f, 0.1f, 4, GatorDark), {x, 0.24f, -0.6f + 0.3f * i});
    TwoTone(body, GatorDark, Gator, GatorBelly);
    const int bodyPart = m.AddPart("Body", -1, {0, 0.3f, 0}, WithDetails(body, {}));

    // Upper jaw and skull, lofted forward from the hinge; the palate shows pink when it opens.
    MeshData head = Loft({{{0, 0.08f, -0.06f}},
                          Hexagon(0.0f, 0.46f, 0.24f, 0.0f),
                          Hexagon(0.3f, 0.38f, 0.2f, 0.0f),
                          Hexagon(0.62f, 0.27f, 0.13f, 0.0f),
                          Hexagon(0.95f, 0.22f, 0.1f, 0.0f),
                          {{0, 0.04f, 1.02f}}},
                         Gator);
    // TwoTone won't do here, because faces looking down are the palate and not a belly. The jaw
    // below mirrors this, with its mouth colour on the faces looking up.
    ColorFaces(head, [](const Vector3& n, const Vector3&) {
        return n.y < -0.5f ? Mouth : (n.y > 0.6f ? GatorDark : Gator);
    });
    MeshData headDetail;
    for (const float x : {-0.16f, 0.16f}) {
        Add(headDetail, Sphere(0.075f, 6, 4, Eye), {x, 0.24f, 0.1f});
        Add(headDetail, Box({0.03f, 0.07f, 0.03f}, Pupil), {x * 1.05f, 0.27f, 0.16f});
        Add(headDetail, Box({0.04f, 0.03f, 0.04f}, Pupil), {x * 0.25f, 0.1f, 0.95f});
        for (int i = 0; i < 4; ++i) {
            const float z = 0.3f + 0.19f * i;
            // Draws the row of teeth in as the snout narrows, keeping it just inside the edge. At
            // z = 0.3 this gives about 0.158 against a half width of 0.19, and at z = 0.87 about
            // 0.098 against roughly 0.116.
            const float half = 0.19f - 0.1f * (z / 0.95f);
            Add(headDetail, ToothCone(0.028f, 0.08f), {x < 0 ? -half : half, -0.03f, z}, Euler(180, 0, 0));
        }
    }
    const int headPart = m.AddPart("Head", bodyPart, {0, 0.02f, 0.86f}, WithDetails(head, headDetail));

    MeshData jaw = Loft({{{0, -0.05f, -0.04f}},
                         Hexagon(0.0f, 0.44f, -0.13f, 0.0f),
                         Hexagon(0.3f, 0.37f, -0.11f, 0.0f),
                         Hexagon(0.62f, 0.27f, -0.08f, 0.0f),
                         Hexagon(0.92f, 0.21f, -0.07f, 0.0f),
                         {{0, -0.03f, 0.98f}}},
                        Gator);
    ColorFaces(jaw, [](const Vector3& n, const Vector3&) {
        return n.y > 0.5f ? Mouth : (n.y < -0.5f ? GatorBelly : Gator);
    });
    MeshData jawDetail;
    for (const float x : {-1.0f, 1.0f})
        for (int i = 0; i < 4; ++i) {
            // Starts 0.08 behind the upper row with the same 0.19 spacing. With the jaw's own 0.02
            // offset the lower teeth sit 0.06 behind the upper ones, so the rows don't meet tip to
            // tip when the mouth shuts.
            const float z = 0.22f + 0.19f * i;
            const float half = 0.18f - 0.09f * (z / 0.92f);
            Add(jawDetail, ToothCone(0.026f, 0.075f), {x * half, 0.02f, z});
        }
    m.AddPart("Jaw", headPart, {0, 0.0f, 0.02f}, WithDetails(jaw, jawDetail));

    // Four tapering tail segments, each hinged at the end of the one before.
    const float widths[5] = {0.62f, 0.46f, 0.32f, 0.2f, 0.04f};
    // Five sizes serve four segments: segment s runs from entry s to entry s + 1, so each one ends
    // at the size the next begins with.
    const float heights[5] = {0.38f, 0.3f, 0.22f, 0.15f, 0.04f};
    const float lengths[4] = {0.55f, 0.5f, 0.48f, 0.5f};
    int parent = bodyPart;
    Vector3 at{0, 0.0f, -0.8f};
    for (int s = 0; s < 4; ++s) {
        const float w0 = widths[s], w1 = widths[s + 1], h0 = heights[s], h1 = heights[s + 1], len = lengths[s];
        // A little longer than the hinge spacing, so a bent tail shows no gap.
        MeshData seg = Loft({{{0, 0, 0.06f}},
                             Hexagon(0.06f, w0, h0, -h0 / 2),
                             Hexagon(-len, w1, h1, -h1 / 2),
                             {{0, 0, -len - 0.02f}}},
                            Gator);
        for (const float z : {-len * 0.3f, -len * 0.75f})
            for (const float x : {-w0 * 0.2f, w0 * 0.2f})
                Add(seg, Cone(0.045f, 0.09f, 4, GatorDark), {x, h0 / 2 - 0.01f, z});
        TwoTone(seg, GatorDark, Gator, GatorBelly);
        // The new segment becomes the parent of the next, which makes the tail a chain: turning
        // Tail1 carries the other three along. The position for the next hinge is therefore given
        // in this segment's space, at z = -len.
        parent = m.AddPart("Tail" + std::to_string(s + 1), parent, at, WithDetails(seg, {}));
        at = {0, 0, -len};
    }

    // Sprawled legs: out from the hip, down to a flat foot with claws.
    struct Leg { const char* name; float x, z; };
    for (const Leg leg : {Leg{"LegFL", -0.38f, 0.5f}, Leg{"LegFR", 0.38f, 0.5f}, Leg{"LegBL", -0.4f, -0.5f},
                          Leg{"LegBR", 0.4f, -0.5f}}) {
        // Mirrors the limb, so the thigh, shin and foot reach outwards from the hip on either
        // side.
        const float s = leg.x < 0 ? -1.0f : 1.0f;
        MeshData limb;
        Add(limb, Box({0.3f, 0.13f, 0.16f}, Gator), {s * 0.13f, 0, 0});
        Add(limb, Box({0.12f, 0.22f, 0.13f}, Gator), {s * 0.26f, -0.11f, 0});
        Add(limb, Box({0.2f, 0.05f, 0.26f}, GatorDark), {s * 0.28f, -0.2f, 0.05f});
        TwoTone(limb, GatorDark, Gator, GatorBelly);
        MeshData claws;
        for (int c = -1; c <= 1; ++c)
            Add(claws, Cone(0.022f, 0.07f, 3, Palette::Tooth), {s * 0.28f + c * 0.06f, -0.2f, 0.2f}, Euler(90, 0, 0));
        m.AddPart(leg.name, bodyPart, {leg.x, -0.06f, leg.z}, WithDetails(limb, claws));
    }
    return m;
}

ModelData DeerModel() {
    ModelData m;
    m.name = "Deer";
    MeshData body = Moved(Sphere(1.0f, 7, 5, Deer), {}, Quaternion::identity(), {0.26f, 0.3f, 0.6f});
    TwoTone(body, Deer, Deer, DeerLight);
    const int bodyPart = m.AddPart("Body", -1, {0, 0.95f, 0}, WithDetails(body, {}));

    // The top is shifted 0.16 forward over a height of 0.48. The head is hinged at y = 0.46, z =
    // 0.16, just under that top, so these numbers have to change together.
    MeshData neck = TaperedBox({0.17f, 0.24f}, {0.12f, 0.15f}, 0.48f, Deer, {0, 0.16f});
    TwoTone(neck, Deer, Deer, DeerLight);
    // The neck is a part of its own because the grazing clip lowers the head by turning it.
    const int neckPart = m.AddPart("Neck", bodyPart, {0, 0.08f, 0.46f}, WithDetails(neck, {}));

    // Built standing up and then laid forward, so the wide base becomes the back of the skull and
    // the narrow end the muzzle. The muzzle ends at z = -0.06 + 0.34 = 0.28, where the nose goes.
    MeshData head = Moved(TaperedBox({0.17f, 0.2f}, {0.08f, 0.09f}, 0.34f, Deer), {0, 0.04f, -0.06f}, Euler(90, 0, 0));
    for (const float s : {-1.0f, 1.0f})
        Add(head, Moved(Cone(0.06f, 0.2f, 4, Deer), {}, Quaternion::identity(), {1.0f, 1.0f, 0.4f}),
            {s * 0.11f, 0.13f, -0.04f}, Euler(0, 0, -s * 55));
    TwoTone(head, Deer, Deer, DeerLight);
    MeshData headDetail;
    Add(headDetail, Box({0.07f, 0.06f, 0.05f}, Pupil), {0, 0.03f, 0.28f});
    for (const float s : {-1.0f, 1.0f}) {
        Add(headDetail, Box({0.03f, 0.04f, 0.04f}, Pupil), {s * 0.085f, 0.06f, 0.06f});
        // Antlers: a beam up and back with two tines forward.
        Add(headDetail, TaperedBox({0.035f, 0.035f}, {0.02f, 0.02f}, 0.34f, Antler, {s * 0.12f, -0.08f}),
            {s * 0.05f, 0.1f, -0.02f});
        // Both tines start on the beam. At y = 0.26 the beam has risen 0.16 of its 0.34, about
        // 0.47 of the way, which puts it near x = 0.106, z = -0.058.
        Add(headDetail, TaperedBox({0.025f, 0.025f}, {0.015f, 0.015f}, 0.14f, Antler, {0, 0.08f}),
            {s * 0.1f, 0.26f, -0.05f});
        Add(headDetail, TaperedBox({0.025f, 0.025f}, {0.015f, 0.015f}, 0.12f, Antler, {s * 0.04f, 0.07f}),
            {s * 0.15f, 0.38f, -0.09f});
    }
    m.AddPart("Head", neckPart, {0, 0.46f, 0.16f}, WithDetails(head, headDetail));

    MeshData tail = Moved(Cone(0.06f, 0.16f, 4, DeerLight), {}, Euler(-130, 0, 0));
    m.AddPart("Tail", bodyPart, {0, 0.14f, -0.58f}, WithDetails(tail, {}));

    struct Leg { const char* name; float x, z; };
    for (const Leg leg : {Leg{"LegFL", -0.13f, 0.4f}, Leg{"LegFR", 0.13f, 0.4f}, Leg{"LegBL", -0.14f, -0.4f},
                          Leg{"LegBR", 0.14f, -0.4f}}) {
        // Lowered so that the leg hangs from its origin and swings at the hip. The lengths add up
        // to the ground: 0.95 for the body, less 0.15 for the hip, less 0.8 for the leg, is 0.
        MeshData limb = Moved(TaperedBox({0.06f, 0.07f}, {0.1f, 0.14f}, 0.78f, Deer), {0, -0.8f, 0});
        TwoTone(limb, Deer, Deer, DeerLight);
        MeshData hoof = Moved(Box({0.07f, 0.06f, 0.09f}, Hoof), {0, -0.8f, 0.01f});
        m.AddPart(leg.name, bodyPart, {leg.x, -0.15f, leg.z}, WithDetails(limb, hoof));
    }
    return m;
}

ModelData BoarModel() {
    ModelData m;
    m.name = "Boar";
    MeshData body = Moved(Sphere(1.0f, 7, 5, Boar), {}, Quaternion::identity(), {0.32f, 0.32f, 0.58f});
    for (int i = 0; i < 4; ++i)
        Add(body, Moved(Cone(0.07f, 0.12f, 4, BoarDark), {}, Euler(-20, 0, 0)), {0, 0.3f, 0.35f - 0.22f * i});
    TwoTone(body, BoarDark, Boar, Boar);
    // This height of 0.5 is repeated as the boar's bodyHeight in the clips, which scale their bobs
    // and the fall at death by it; the deer's 0.95 is paired in the same way. Change both
    // together.
    const int bodyPart = m.AddPart("Body", -1, {0, 0.5f, 0}, WithDetails(body, {}));

    // Ten degrees past level, so the snout dips: 0.4 along it lies near y = -0.07, z = 0.33, and
    // the snout disc is placed to meet that end.
    MeshData head = Moved(TaperedBox({0.34f, 0.32f}, {0.17f, 0.17f}, 0.4f, Boar), {0, 0.0f, -0.06f}, Euler(100, 0, 0));
    for (const float s : {-1.0f, 1.0f})
        Add(head, Moved(Cone(0.06f, 0.14f, 4, BoarDark), {}, Quaternion::identity(), {1.0f, 1.0f, 0.5f}),
            {s * 0.12f, 0.17f, 0.0f}, Euler(-20, 0, -s * 25));
    TwoTone(head, BoarDark, Boar, Boar);
    MeshData headDetail;
    Add(headDetail, Cylinder(0.085f, 0.06f, 6, Snout), {0, -0.08f, 0.35f}, Euler(90, 0, 0));
    for (const float s : {-1.0f, 1.0f}) {
        Add(headDetail, Box({0.035f, 0.04f, 0.04f}, Pupil), {s * 0.11f, 0.07f, 0.12f});
        Add(headDetail, Cone(0.025f, 0.12f, 3, Palette::Tooth), {s * 0.1f, -0.08f, 0.27f}, Euler(-25, 0, -s * 15));
    }
    m.AddPart("Head", bodyPart, {0, 0.02f, 0.52f}, WithDetails(head, headDetail));

    MeshData tail = Moved(Cylinder(0.02f, 0.18f, 3, BoarDark), {0, -0.09f, 0});
    // The tilt is given to the part as its rest rotation and not worked into the mesh as the
    // deer's is; the clips' swings are relative to that rest.
    m.AddPart("Tail", bodyPart, {0, 0.1f, -0.56f}, WithDetails(tail, {}), Euler(-150, 0, 0));

    struct Leg { const char* name; float x, z; };
    for (const Leg leg : {Leg{"LegFL", -0.16f, 0.33f}, Leg{"LegFR", 0.16f, 0.33f}, Leg{"LegBL", -0.17f, -0.33f},
                          Leg{"LegBR", 0.17f, -0.33f}}) {
        MeshData limb = Moved(TaperedBox({0.08f, 0.09f}, {0.12f, 0.14f}, 0.36f, Boar), {0, -0.38f, 0});
        TwoTone(limb, Boar, Boar, Boar);
        MeshData hoof = Moved(Box({0.09f, 0.06f, 0.1f}, Hoof), {0, -0.38f, 0.01f});
        m.AddPart(leg.name, bodyPart, {leg.x, -0.12f, leg.z}, WithDetails(limb, hoof));
    }
    return m;
}

// The same seed gives the same person, since each choice hashes the seed with a running draw
// number. Adding or moving a pick shifts the draws after it and changes the looks of existing
// seeds.
PersonLook PersonLookFromSeed(uint32_t seed) {
    const Color skins[] = {SkinLight, SkinMid, SkinDark};
    // Dark hair is listed twice, which gives it two chances in four.
    const Color hairs[] = {HairDark, HairBlond, HairDark, Hex(0x8A4B2A)};
    const Color shirts[] = {ShirtRed, ShirtBlue, ShirtYellow, ShirtWhite, Hex(0x6CC46A)};
    const Color shorts[] = {Shorts, ShortsKhaki, Hex(0x2E2E38)};
    uint32_t draw = 0;
    // Scales a hash value from 0 up to but not including 1 to an index below n: 0.7 with n = 4
    // gives 2.8, cut to 2. The n passed in must match the length of the array it indexes.
    auto pick = [&](uint32_t n) { return static_cast<uint32_t>(HashUnit(seed, draw++) * static_cast<float>(n)); };
    PersonLook look;
    look.skin = skins[pick(3)];
    look.hair = hairs[pick(4)];
    look.shirt = shirts[pick(5)];
    look.shorts = shorts[pick(3)];
    look.hat = pick(3) == 0;
    return look;
}

ModelData PersonModel(const PersonLook& look) {
    ModelData m;
    m.name = "Person";
    const int hips = m.AddPart("Hips", -1, {0, 0.92f, 0}, Box({0.32f, 0.16f, 0.2f}, look.shorts));
    const int torso =
        m.AddPart("Torso", hips, {0, 0.06f, 0}, TaperedBox({0.3f, 0.18f}, {0.4f, 0.22f}, 0.52f, look.shirt));

    MeshData head = Moved(Cylinder(0.05f, 0.1f, 5, look.skin), {0, 0.04f, 0});
    Add(head, Sphere(1.0f, 6, 5, look.skin), {0, 0.2f, 0}, Quaternion::identity(), {0.13f, 0.15f, 0.14f});
    // Slightly wider than the skull but set up and back, so its front reaches z = 0.115 while the
    // face reaches 0.14 and stays uncovered.
    Add(head, Sphere(1.0f, 6, 4, look.hair), {0, 0.25f, -0.025f}, Quaternion::identity(), {0.14f, 0.11f, 0.14f});
    for (const float s : {-1.0f, 1.0f}) Add(head, Box({0.025f, 0.035f, 0.02f}, Pupil), {s * 0.05f, 0.21f, 0.13f});
    if (look.hat) {
        Add(head, Cylinder(0.25f, 0.02f, 8, Thatch), {0, 0.31f, 0});
        Add(head, Tube(0.14f, 0.12f, 0.1f, 6, Thatch), {0, 0.31f, 0});
    }
    m.AddPart("Head", torso, {0, 0.52f, 0}, head);

    // Each limb hangs below its origin so that it swings from the shoulder or hip. Its pieces meet
    // end to end: the sleeve covers 0 to -0.22 and the bare arm -0.22 to -0.52; the shorts reach
    // -0.38 and the shin -0.8.
    for (const float s : {-1.0f, 1.0f}) {
        MeshData arm = Moved(TaperedBox({0.1f, 0.1f}, {0.12f, 0.12f}, 0.22f, look.shirt), {0, -0.22f, 0});
        Add(arm, TaperedBox({0.075f, 0.075f}, {0.09f, 0.09f}, 0.3f, look.skin), {0, -0.52f, 0});
        Add(arm, Box({0.08f, 0.09f, 0.07f}, look.skin), {0, -0.56f, 0});
        m.AddPart(s < 0 ? "ArmL" : "ArmR", torso, {s * 0.255f, 0.48f, 0}, arm);

        MeshData leg = Moved(TaperedBox({0.13f, 0.14f}, {0.15f, 0.16f}, 0.38f, look.shorts), {0, -0.38f, 0});
        Add(leg, TaperedBox({0.09f, 0.1f}, {0.11f, 0.12f}, 0.42f, look.skin), {0, -0.8f, 0});
        Add(leg, Box({0.11f, 0.07f, 0.2f}, Hex(0x3B3B44)), {0, -0.83f, 0.03f});
        m.AddPart(s < 0 ? "LegL" : "LegR", hips, {s * 0.09f, -0.06f, 0}, leg);
    }
    return m;
}

}  // namespace sj
