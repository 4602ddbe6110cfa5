/*
 * Builds the ground from one height function: BeachShoreZ places the waterline, BeachHeight
 * measures from it, and BeachMesh samples that height and colours the result by height and slope.
 */
#include "game/content/beach.h"

#include <algorithm>
#include <cmath>

#include "game/content/palette.h"
#include "platform/render/hash.h"
#include "platform/render/primitives.h"

namespace sj {
namespace {

using namespace Palette;

Color GroundColor(const Vector3& c, const Vector3& n) {
    // Adding 5000 keeps the rounded value positive across the mesh before it becomes unsigned: x =
    // -60 gives 4400.
    const float jitter = 0.95f + 0.08f * HashUnit(static_cast<uint32_t>(std::lround(c.x * 10 + 5000)), static_cast<uint32_t>(std::lround(c.z * 10 + 5000)));
    Color col;
    if (c.y < 0.22f) col = WetSand;
    else if (c.y < 1.3f && n.y > 0.9f) col = Sand;
    else if (n.y < 0.78f) col = c.y > 2.5f ? Palette::Rock : GrassDark;
    else col = HashUnit(static_cast<uint32_t>(c.x * 3 + 999), static_cast<uint32_t>(c.z * 3 + 999)) > 0.5f ? Grass : GrassDark;
    return {col.r * jitter, col.g * jitter, col.b * jitter, 1};
}

}  // namespace

// The shore winds along x; the land rises from it into hills, the sea floor falls away.
float BeachShoreZ(float x) { return 1.2f * std::sin(x * 0.13f) + 0.7f * std::sin(x * 0.31f + 1.3f); }

float BeachHeight(float x, float z) {
    const float d = z - BeachShoreZ(x);
    // The sea floor drops faster than the sand climbs, then levels out: d = -5 gives -1.6, d = -10
    // and beyond -3.2, d = 10 gives 1.
    const float beach = d < 0 ? std::max(-3.2f, d * 0.32f) : d * 0.1f;
    const float hills = Mathf::SmoothStep(13.0f, 32.0f, d) * (3.5f + 2.5f * std::sin(x * 0.09f + 0.5f) + 1.4f * std::sin(x * 0.23f));
    return beach + hills;
}

MeshData BeachMesh() {
    // Both callbacks add the same 12 to z, so heights and colours are taken at the same world
    // position.
    return HeightField(120, 80, 40, 26, [](float x, float z) { return BeachHeight(x, z + 12.0f); },
                       [](const Vector3& c, const Vector3& n) { return GroundColor(c + Vector3{0, 0, 12}, n); });
}

}  // namespace sj
