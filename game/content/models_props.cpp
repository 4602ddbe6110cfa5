// The world's props: boat, palms, huts, rocks, bushes and the jetty.
#include <cmath>

#include "game/content/models.h"
#include "game/content/palette.h"
#include "platform/render/hash.h"
#include "platform/render/primitives.h"

namespace sj {
namespace {

using namespace Palette;

// A triangle turned so that its normal points towards `toward`.
void AddFacing(MeshData& m, const Vector3& a, Vector3 b, Vector3 c, const Color& color, const Vector3& toward) {
    // The cross product gives the normal of a, b, c, and its dot product with the way from the
    // triangle's centre to `toward` is negative when the triangle faces away. Swapping b and c
    // then reverses the winding. A triangle with no area gives zero and keeps its order.
    if (Vector3::Dot(Vector3::Cross(b - a, c - a), toward - (a + b + c) / 3.0f) < 0) std::swap(b, c);
    m.AddTriangle(a, b, c, color);
}
// Splits along the diagonal a-c, so the corners must run round the outline in order. Each half is
// turned by itself, so a bent quad still gets both halves facing `toward`.
void QuadFacing(MeshData& m, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Color& color,
                const Vector3& toward) {
    AddFacing(m, a, b, c, color, toward);
    AddFacing(m, a, c, d, color, toward);
}

}  // namespace

// Joins neighbouring cross-sections with strips of quads, then closes the stern and hangs the
// motor on the hull as a second part. The loops pair points by index, so `outer` and `inner` must
// return the same number of points for each section.
ModelData BoatModel() {
    ModelData m;
    m.name = "Boat";
    // Cross-sections from stern to bow: z, half width, gunwale height.
    struct Section { float z, w, top; };
    const Section sections[] = {{-2.0f, 0.62f, 0.34f}, {-1.0f, 0.72f, 0.34f}, {0.1f, 0.74f, 0.36f},
                                {1.1f, 0.6f, 0.4f},    {1.75f, 0.34f, 0.46f}, {2.15f, 0.02f, 0.54f}};
    const float bottom = -0.26f, floorY = -0.04f;
    auto outer = [&](const Section& s) {
        // Forward of z = 1 the keel climbs by a quarter of the distance, so at z = 1.75 it lies at
        // -0.26 + 0.1875 = -0.0725.
        const float keel = bottom + (s.z > 1.0f ? (s.z - 1.0f) * 0.25f : 0.0f);
        return std::vector<Vector3>{{-s.w, s.top, s.z},          {-s.w * 0.97f, s.top - 0.13f, s.z},
                                    {-s.w * 0.82f, -0.08f, s.z}, {0, keel, s.z},
                                    {s.w * 0.82f, -0.08f, s.z},  {s.w * 0.97f, s.top - 0.13f, s.z},
                                    {s.w, s.top, s.z}};
    };
    auto inner = [&](const Section& s) {
        // The bow is only 0.02 wide to each side, less than the 0.06 wall. Without the floor at
        // zero the width would turn negative and the two inner sides would cross over.
        const float w = std::fmax(0.0f, s.w - 0.06f);
        return std::vector<Vector3>{{-w, s.top, s.z}, {-w * 0.8f, floorY, s.z}, {w * 0.8f, floorY, s.z}, {w, s.top, s.z}};
    };
    MeshData hull;
    for (size_t k = 0; k + 1 < std::size(sections); ++k) {
        const auto o0 = outer(sections[k]), o1 = outer(sections[k + 1]);
        const auto i0 = inner(sections[k]), i1 = inner(sections[k + 1]);
        const float zc = (sections[k].z + sections[k + 1].z) * 0.5f;
        for (size_t i = 0; i + 1 < o0.size(); ++i) {
            // Seven outline points make six strips, and the stripe takes the first and the last, 0
            // and 5, which lie just under the gunwale on each side.
            const bool stripe = i == 0 || i + 2 == o0.size();
            QuadFacing(hull, o0[i], o1[i], o1[i + 1], o0[i + 1], stripe ? BoatStripe : BoatHull, {0, 0.1f, zc} );
        }
        // Inside faces look towards a point high above the middle of the boat.
        for (size_t i = 0; i + 1 < i0.size(); ++i)
            QuadFacing(hull, i0[i], i1[i], i1[i + 1], i0[i + 1], i == 1 ? BoatInside : WoodDark, {0, 3.0f, zc});
        // Caps the wall on both sides. The first outer point pairs with the first inner one and
        // the last with the last, since the two outlines differ in length.
        for (const size_t side : {size_t{0}, o0.size() - 1}) {
            const size_t in = side == 0 ? 0 : i0.size() - 1;
            QuadFacing(hull, o0[side], o1[side], i1[in], i0[in], Wood, {0, 5.0f, zc});
        }
    }
    // Transom: the flat stern, outside and inside.
    const auto o = outer(sections[0]);
    const auto in = inner(sections[0]);
    // A fan from the first gunwale corner covers the seven-point outline with five triangles. It
    // works because the outline is convex.
    for (size_t i = 1; i + 1 < o.size(); ++i) AddFacing(hull, o[0], o[i], o[i + 1], BoatHull, {0, 0, -5});
    AddFacing(hull, in[0], in[1], in[2], WoodDark, {0, 0, 5});
    AddFacing(hull, in[0], in[2], in[3], WoodDark, {0, 0, 5});
    Add(hull, Box({1.3f, 0.05f, 0.3f}, Wood), {0, 0.2f, 0.55f});
    Add(hull, Box({1.2f, 0.05f, 0.3f}, Wood), {0, 0.2f, -0.9f});
    const int hullPart = m.AddPart("Hull", -1, {0, 0, 0}, hull);

    MeshData motor = Box({0.24f, 0.34f, 0.3f}, Metal);
    Add(motor, Box({0.26f, 0.08f, 0.32f}, BoatStripe), {0, 0.2f, 0});
    Add(motor, Box({0.07f, 0.6f, 0.07f}, Metal), {0, -0.45f, -0.05f});
    Add(motor, Box({0.3f, 0.06f, 0.03f}, Metal), {0, -0.7f, -0.12f});
    // The motor is built round its own origin and set 0.12 behind the stern as a child of the
    // hull, so it follows the boat and turns about that point. Showcase::Frame finds it by the
    // name "Motor".
    m.AddPart("Motor", hullPart, {0, 0.35f, -2.12f}, motor);
    return m;
}

// The shape depends on the seed alone. Each varied trait takes its own index into HashUnit (0, 1,
// 10 to 16 and 30 to 36), so a new trait needs an unused index or it will vary in step with
// another.
ModelData PalmModel(uint32_t seed) {
    ModelData m;
    m.name = "Palm";
    const int segments = 7;
    const float segHeight = 0.62f + HashUnit(seed, 0) * 0.2f;
    const float lean = 0.8f + HashUnit(seed, 1) * 1.2f;
    auto centre = [&](int k) {
        const float t = static_cast<float>(k) / segments;
        // Squaring t keeps the foot upright and bends the trunk more towards the top: ring 3 of 7
        // has t of about 0.43 and so only about 18% of the lean.
        return Vector3{lean * t * t, segHeight * k, 0};
    };
    auto ring = [&](const Vector3& c, float r) {
        std::vector<Vector3> pts;
        for (int i = 0; i < 6; ++i) {
            const float a = Mathf::PI * 2 * i / 6.0f;
            pts.push_back({c.x + r * std::cos(a), c.y, c.z + r * std::sin(a)});
        }
        return pts;
    };
    MeshData trunk;
    for (int k = 0; k < segments; ++k) {
        // Each segment starts wider than the one below it ends, which makes the stepped bark.
        // Segment 0 ends at 0.189 and segment 1 starts at 0.199 + 0.025 = 0.224.
        const float r0 = 0.21f - 0.011f * k, r1 = 0.2f - 0.011f * (k + 1);
        trunk.Append(Loft({ring(centre(k), r0 + 0.025f), ring(centre(k + 1), r1)}, k % 2 ? Trunk : TrunkDark));
    }
    const Vector3 top = centre(segments);
    const int trunkPart = m.AddPart("Trunk", -1, {0, 0, 0}, trunk);

    // Fronds: arched prisms that droop to a tip, around the crown.
    MeshData crown;
    const int fronds = 7;
    for (int f = 0; f < fronds; ++f) {
        // The shift is at most 0.5 radians, less than the 0.9 between fronds, so they never change
        // places.
        const float a = (Mathf::PI * 2 * f) / fronds + HashUnit(seed, 10 + f) * 0.5f;
        const Vector3 dir{std::cos(a), 0, std::sin(a)};
        const Vector3 side{-dir.z, 0, dir.x};
        const float len = 2.0f + HashUnit(seed, 30 + f) * 0.6f;
        const float ts[4] = {0.0f, 0.35f, 0.7f, 1.0f};
        const float ws[4] = {0.1f, 0.42f, 0.32f, 0.0f};
        std::vector<std::vector<Vector3>> loops;
        for (int j = 0; j < 4; ++j) {
            const float t = ts[j];
            // The height rises a little and then falls with the square of t: 0.05 at the crown,
            // about -0.25 at t = 0.7 and -0.75 at the tip.
            const Vector3 p = dir * (len * t) + Vector3{0, 0.45f * t - 1.25f * t * t + 0.05f, 0};
            // A width of zero gives a loop of one point, so that the frond ends in a tip and not
            // in a thin upright edge.
            if (ws[j] <= 0) {
                loops.push_back({p});
                continue;
            }
            loops.push_back({p - side * ws[j], p + Vector3{0, 0.09f, 0}, p + side * ws[j]});
        }
        crown.Append(Loft(loops, f % 2 ? Leaf : LeafDark));
    }
    for (int c = 0; c < 3; ++c) {
        const float a = Mathf::PI * 2 * c / 3.0f;
        Add(crown, Sphere(0.11f, 5, 4, TrunkDark), {0.12f * std::cos(a), -0.12f, 0.12f * std::sin(a)});
    }
    // The crown's origin is the top of the trunk, so turning this part sways the fronds about that
    // point.
    m.AddPart("Crown", trunkPart, top, crown);
    return m;
}

ModelData HutModel() {
    ModelData m;
    m.name = "Hut";
    MeshData hut;
    for (const float x : {-1.1f, 1.1f})
        for (const float z : {-1.1f, 1.1f}) Add(hut, Box({0.14f, 1.0f, 0.14f}, WoodDark), {x, 0.5f, z});
    Add(hut, Box({2.7f, 0.12f, 2.7f}, Wood), {0, 1.04f, 0});
    Add(hut, Box({2.1f, 1.35f, 2.1f}, Hex(0xC9955C)), {0, 1.77f, 0});
    // The door's centre lies 0.01 outside the wall face at 1.05, so the panel stands out from it
    // and the two surfaces do not share a plane.
    Add(hut, Box({0.56f, 0.95f, 0.04f}, Hex(0x5A3B22)), {0, 1.58f, 1.06f});
    for (const float x : {-1.06f, 1.06f}) Add(hut, Box({0.04f, 0.38f, 0.5f}, Hex(0x5A3B22)), {x, 1.85f, 0});
    // Thatched roof: a four-sided pyramid with a wide overhang, and a short ladder to the door.
    Add(hut, Lathe({{0, 0}, {2.25f, 0}, {0, 1.45f}}, 4, Thatch), {0, 2.4f, 0}, Quaternion::Euler(0, 45, 0));
    // The underside of the eaves, flaring to 2.35 and ending on the roof's own edge at 2.25. It
    // needs the same turn as the roof for the corners to meet.
    Add(hut, Lathe({{0, 0}, {2.35f, -0.08f}, {2.25f, 0}}, 4, Hex(0xC99A48)), {0, 2.4f, 0}, Quaternion::Euler(0, 45, 0));
    for (const float x : {-0.32f, 0.32f})
        Add(hut, Box({0.07f, 1.25f, 0.07f}, WoodDark), {x, 0.58f, 1.6f}, Quaternion::Euler(-25, 0, 0));
    // Each rung is 0.3 higher and 0.14 further in, a slope of about 25 degrees, which matches the
    // tilt of the rails.
    for (int r = 0; r < 3; ++r) Add(hut, Box({0.64f, 0.05f, 0.08f}, Wood), {0, 0.25f + r * 0.3f, 1.72f - r * 0.14f});
    m.AddPart("Hut", -1, {0, 0, 0}, hut);
    return m;
}

ModelData RockModel(uint32_t seed) {
    ModelData m;
    m.name = "Rock";
    MeshData rock = Sphere(1.0f, 7, 5, Palette::Rock);
    Jitter(rock, 0.22f, seed);
    rock = Moved(rock, {0, 0.35f, 0}, Quaternion::Euler(0, HashUnit(seed, 2) * 360, 0),
                 {0.9f + HashUnit(seed, 3) * 0.4f, 0.6f + HashUnit(seed, 4) * 0.3f, 0.8f + HashUnit(seed, 5) * 0.3f});
    // Colouring comes last because denting, turning and uneven scaling all change the normals it
    // reads. Faces within about 57 degrees of straight up get the light tone.
    ColorFaces(rock, [](const Vector3& n, const Vector3&) { return n.y > 0.55f ? Palette::Rock : RockDark; });
    m.AddPart("Rock", -1, {0, 0, 0}, rock);
    return m;
}

ModelData BushModel(uint32_t seed) {
    ModelData m;
    m.name = "Bush";
    MeshData bush;
    for (int i = 0; i < 3; ++i) {
        MeshData blob = Sphere(0.45f + HashUnit(seed, i) * 0.2f, 6, 4, Leaf);
        // Adding i to the seed gives each blob its own dents.
        Jitter(blob, 0.1f, seed + i);
        Add(bush, blob, {(HashUnit(seed, 10 + i) - 0.5f) * 0.8f, 0.35f + HashUnit(seed, 20 + i) * 0.2f,
                         (HashUnit(seed, 30 + i) - 0.5f) * 0.8f});
    }
    ColorFaces(bush, [](const Vector3& n, const Vector3&) { return n.y > 0.4f ? Leaf : LeafDark; });
    m.AddPart("Bush", -1, {0, 0, 0}, bush);
    return m;
}

ModelData JettyModel(int planks) {
    ModelData m;
    m.name = "Jetty";
    // Zero or a negative count still builds one plank, so the length is never zero.
    planks = planks < 1 ? 1 : planks;
    MeshData jetty;
    const float pitch = 0.5f, deckY = 0.62f, length = planks * pitch;
    for (int i = 0; i < planks; ++i) {
        const Color tone = i % 3 == 0 ? WoodDark : (i % 3 == 1 ? Wood : Hex(0xA8763F));
        // Planks 0.44 deep at a pitch of 0.5 leave gaps of 0.06, and they tilt by 0.75 degrees to
        // alternate sides. The deck's top is at 0.62 + 0.04 = 0.66, the height at which
        // Showcase::Frame stands its angler.
        Add(jetty, Box({1.7f, 0.08f, 0.44f}, tone), {0, deckY, pitch * (i + 0.5f)}, Quaternion::Euler(0, 0, (i % 2) * 1.5f - 0.75f));
    }
    for (const float x : {-0.7f, 0.7f}) {
        Add(jetty, Box({0.12f, 0.12f, length}, WoodDark), {x, deckY - 0.1f, length / 2});
        // Posts stand every 2 units from 0.3 on. Twelve planks are 6 long and get posts at 0.3,
        // 2.3 and 4.3 on each side, and a single plank still gets one pair.
        for (float z = 0.3f; z < length; z += 2.0f) Add(jetty, Cylinder(0.09f, 2.0f, 5, WoodDark), {x * 1.1f, -0.3f, z});
    }
    m.AddPart("Jetty", -1, {0, 0, 0}, jetty);
    return m;
}

}  // namespace sj
