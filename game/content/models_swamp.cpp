// The swamp's plants: bald cypresses standing on their roots, and clumps of reeds and cattails.
#include <cmath>

#include "game/content/models.h"
#include "game/content/palette.h"
#include "platform/render/hash.h"
#include "platform/render/primitives.h"

namespace sj {
namespace {

using namespace Palette;

// A level ring starting on the +x side. The first point is not repeated at the end, and rings with
// the same number of sides line up point for point when lofted.
std::vector<Vector3> Ring(const Vector3& c, float r, int sides) {
    std::vector<Vector3> pts;
    for (int i = 0; i < sides; ++i) {
        const float a = Mathf::PI * 2 * i / static_cast<float>(sides);
        pts.push_back({c.x + r * std::cos(a), c.y, c.z + r * std::sin(a)});
    }
    return pts;
}

}  // namespace

// Merges trunk, roots and crown into one part, so nothing on the tree can be posed separately. The
// seed alone decides the shape, through separate HashUnit indices for each trait.
ModelData CypressModel(uint32_t seed) {
    ModelData m;
    m.name = "Cypress";
    // The trunk flares wide at the waterline and tapers fast into a tall, straight bole.
    const float height = 5.2f + HashUnit(seed, 0) * 1.6f;
    const float radii[] = {0.75f, 0.42f, 0.28f, 0.22f, 0.16f};
    // The lowest three heights are fixed, so the flare looks the same on short and tall trees.
    // They stay in rising order because the fourth is at least 0.6 * 5.2 = 3.12.
    const float heights[] = {0.0f, 0.5f, 1.3f, 0.6f * height, height};
    std::vector<std::vector<Vector3>> bole;
    for (int k = 0; k < 5; ++k) bole.push_back(Ring({0, heights[k], 0}, radii[k], 7));
    MeshData tree = Loft(bole, Cypress);
    // Roots: buttresses running out from the flare, and a few knees standing out of the mud.
    const int roots = 5 + static_cast<int>(HashUnit(seed, 1) * 2);
    for (int r = 0; r < roots; ++r) {
        const float a = Mathf::PI * 2 * r / roots + HashUnit(seed, 10 + r) * 0.4f;
        const float len = 0.9f + HashUnit(seed, 20 + r) * 0.6f;
        // The right-hand rotation tips the root over and the left-hand one then turns it outwards.
        // Yaw counts from +z while the angle a counts from +x, hence 90 - a. Starting at 0.45
        // hides the thick end inside the flare of 0.75.
        Add(tree, TaperedBox({0.18f, 0.34f}, {0.06f, 0.1f}, len, CypressDark), {0.45f * std::cos(a), 0.02f, 0.45f * std::sin(a)},
            Quaternion::Euler(0, -a * Mathf::Rad2Deg + 90, 0) * Quaternion::Euler(72, 0, 0));
        // Only even roots get a knee, so there are three whether the tree has five roots or six.
        if (r % 2) continue;
        const float k = 1.5f + HashUnit(seed, 30 + r) * 0.8f;
        Add(tree, Cone(0.09f, 0.35f + HashUnit(seed, 40 + r) * 0.25f, 5, CypressDark), {k * std::cos(a + 0.5f), 0, k * std::sin(a + 0.5f)});
    }
    // The crown: flat, layered tiers of feathery needles, and grey moss hanging from them.
    const int tiers = 3;
    for (int t = 0; t < tiers; ++t) {
        const float y = height * (0.62f + 0.16f * t);
        // The tiers shrink by 0.45 and vary by at most 0.3, so a higher tier is never wider than
        // the one below.
        const float r = 1.9f - 0.45f * t + HashUnit(seed, 50 + t) * 0.3f;
        const Vector3 at{(HashUnit(seed, 60 + t) - 0.5f) * 0.6f, y, (HashUnit(seed, 70 + t) - 0.5f) * 0.6f};
        MeshData tier = Sphere(1, 6, 3, t % 2 ? CypressLeafDark : CypressLeaf);
        // The unit sphere is dented before it is scaled, so the dents are flattened along with the
        // tier.
        Jitter(tier, 0.12f, seed * 7 + t);
        Add(tree, tier, at, Quaternion::identity(), {r, 0.38f, r});
        for (int s = 0; s < 2; ++s) {
            // The two strands hang on opposite sides, and adding t turns each tier by a radian so
            // that strands do not line up.
            const float a = Mathf::PI * s + t;
            const float len = 0.7f + HashUnit(seed, 80 + t * 3 + s) * 0.6f;
            Add(tree, TaperedBox({0.16f, 0.05f}, {0.02f, 0.02f}, len, HangingMoss),
                at + Vector3{0.8f * r * std::cos(a), -0.15f, 0.8f * r * std::sin(a)}, Quaternion::Euler(180, 0, 0));
        }
    }
    m.AddPart("Tree", -1, {0, 0, 0}, tree);
    return m;
}

ModelData ReedsModel(uint32_t seed) {
    ModelData m;
    m.name = "Reeds";
    MeshData clump;
    const int blades = 7;
    for (int b = 0; b < blades; ++b) {
        const float a = HashUnit(seed, b) * Mathf::PI * 2;
        // An even spread of radii crowds the blades towards the middle of the clump.
        const float r = HashUnit(seed, 20 + b) * 0.45f;
        const float h = 0.9f + HashUnit(seed, 40 + b) * 0.8f;
        const Vector3 root{r * std::cos(a), 0, r * std::sin(a)};
        const Quaternion lean = Quaternion::Euler((HashUnit(seed, 60 + b) - 0.5f) * 24, a * Mathf::Rad2Deg, 0);
        Add(clump, TaperedBox({0.07f, 0.03f}, {0.01f, 0.01f}, h, b % 2 ? Reed : ReedDark), root, lean);
        // Blades 0, 3 and 6 carry a cattail. Its offset goes through the same lean as the blade,
        // so it sits 80% of the way up the tilted stem.
        if (b % 3 == 0) Add(clump, Cylinder(0.045f, 0.22f, 4, Cattail), root + lean * Vector3{0, h * 0.8f, 0}, lean);
    }
    m.AddPart("Reeds", -1, {0, 0, 0}, clump);
    return m;
}

}  // namespace sj
