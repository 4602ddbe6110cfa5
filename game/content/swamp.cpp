/*
 * Builds the swamp ground from one height function of scene x and z. SwampBankZ gives the
 * shoreline, SwampHeight works from the distance behind it, and SwampMesh samples that height into
 * a mesh which GroundColor tints by height and slope.
 */
#include "game/content/swamp.h"

#include <algorithm>
#include <cmath>

#include "game/content/palette.h"
#include "platform/render/hash.h"
#include "platform/render/primitives.h"

namespace sj {
namespace {

using namespace Palette;

Color GroundColor(const Vector3& c, const Vector3& n) {
    // Tenths of a unit, offset by 5000 so that coordinates down to -500 stay non-negative before
    // the unsigned cast: x = -12.3 gives 4877.
    const uint32_t hx = static_cast<uint32_t>(std::lround(c.x * 10 + 5000));
    const uint32_t hz = static_cast<uint32_t>(std::lround(c.z * 10 + 5000));
    const float jitter = 0.92f + 0.1f * HashUnit(hx, hz);
    Color col;
    if (c.y < 0.05f) col = MudDark;
    else if (c.y < 0.6f) col = HashUnit(hz, hx) > 0.6f ? SwampMoss : Mud;
    else if (n.y < 0.8f) col = MudDark;
    else col = HashUnit(hx / 30, hz / 30) > 0.5f ? SwampGrass : SwampMoss;
    return {col.r * jitter, col.g * jitter, col.b * jitter, 1};
}

}  // namespace

// The bank wanders more than the beach's shore; behind it the ground stays low and wet, with a
// few hummocks, and rises only far back.
float SwampBankZ(float x) { return 1.6f * std::sin(x * 0.17f + 0.4f) + 0.9f * std::sin(x * 0.41f + 2.1f); }

float SwampHeight(float x, float z) {
    const float d = z - SwampBankZ(x);
    // The bed levels off at -1.6 about 8.9 units out, the mud at 0.5 from 6.25 units in; d = 5
    // gives 0.4.
    const float bank = d < 0 ? std::max(-1.6f, d * 0.18f) : std::min(0.5f, d * 0.08f);
    const float hummocks = Mathf::SmoothStep(2.0f, 6.0f, d) * 0.35f * std::max(0.0f, std::sin(x * 0.37f) * std::sin(z * 0.29f + 1.0f));
    const float rise = Mathf::SmoothStep(16.0f, 34.0f, d) * (2.2f + 1.2f * std::sin(x * 0.11f + 0.8f));
    return bank + hummocks + rise;
}

MeshData SwampMesh() {
    // Height and colour must use the same shift of 12, or the tints would not follow the shape.
    return HeightField(120, 80, 40, 26, [](float x, float z) { return SwampHeight(x, z + 12.0f); },
                       [](const Vector3& c, const Vector3& n) { return GroundColor(c + Vector3{0, 0, 12}, n); });
}

}  // namespace sj
