#include "game/content/pictures.h"

#include <algorithm>
#include <cmath>

#include "game/content/palette.h"

namespace sj {
namespace {

using namespace Palette;

Color Mix(const Color& a, const Color& b, float t) {
    t = Mathf::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

// Distance from (px, py) to the segment a-b, less its half width r.
float Segment(float px, float py, float ax, float ay, float bx, float by, float r) {
    const float pax = px - ax, pay = py - ay, bax = bx - ax, bay = by - ay;
    const float h = Mathf::Clamp01((pax * bax + pay * bay) / (bax * bax + bay * bay));
    const float dx = pax - bax * h, dy = pay - bay * h;
    return std::sqrt(dx * dx + dy * dy) - r;
}

// A palm in silhouette at (x, base): a leaning trunk and drooping fronds. u, v in the picture's
// units (v down); true where the palm covers the point.
bool Palm(float u, float v, float x, float base, float h) {
    const float tx = x + 0.05f * h, ty = base - h;
    if (Segment(u, v, x, base, tx, ty, 0.012f) < 0) return true;
    for (int f = 0; f < 6; ++f) {
        const float a = -2.6f + f * 0.95f;
        const float ex = tx + std::cos(a) * 0.12f * h * 2.2f, ey = ty + 0.08f * h + std::abs(std::sin(a)) * 0.05f;
        if (Segment(u, v, tx, ty, ex, ey, 0.01f) < 0) return true;
    }
    return false;
}

// A cypress in silhouette: a flared foot, a straight bole and flat tiers of needles.
bool CypressShape(float u, float v, float x, float base, float h) {
    const float t = (base - v) / h;  // 0 at the foot, 1 at the top
    if (t >= 0 && t <= 0.75f) {
        const float half = 0.012f + 0.05f * std::pow(std::max(0.0f, 0.2f - t) / 0.2f, 2);
        if (std::abs(u - x) < half) return true;
    }
    for (int k = 0; k < 3; ++k) {
        const float cy = base - h * (0.6f + 0.16f * k), rx = (0.16f - 0.035f * k) * h * 1.6f, ry = 0.035f * h * 1.6f;
        const float du = (u - x - 0.01f * k) / rx, dv = (v - cy) / ry;
        if (du * du + dv * dv < 1) return true;
    }
    return false;
}

Color BeachPixel(float u, float v) {
    const float hills = 0.5f - 0.06f * std::sin(u * 7 + 0.5f) - 0.03f * std::sin(u * 17);
    const float shore = 0.66f + 0.02f * std::sin(u * 11);
    if (Palm(u, v, 0.18f, shore - 0.04f, 0.34f) || Palm(u, v, 0.8f, shore - 0.05f, 0.3f)) return TrunkDark;
    if (v < hills) {
        if (std::hypot((u - 0.7f) * 3.3f, v - 0.2f) < 0.13f) return Hex(0xFFF3C4);
        return Mix(SkyTop, SkyHorizon, v / hills);
    }
    if (v < shore - 0.07f) return Mix(Grass, GrassDark, (v - hills) * 6);
    if (v < shore) return Sand;
    if (v < shore + 0.015f) return Foam;
    return Mix(WaterShallow, WaterDeep, (v - shore) * 3);
}

Color SwampPixel(float u, float v) {
    const float bank = 0.6f + 0.025f * std::sin(u * 9 + 1) + 0.015f * std::sin(u * 23);
    const Color fog = Hex(0xA9B39A);
    if (CypressShape(u, v, 0.16f, bank + 0.02f, 0.5f) || CypressShape(u, v, 0.84f, bank + 0.03f, 0.56f)) return CypressDark;
    // Reeds at the water's edge, and the trees' reflections in the still water.
    for (int r = 0; r < 14; ++r) {
        const float x = 0.3f + r * 0.033f + 0.01f * std::sin(r * 5.0f), top = bank - 0.05f - 0.03f * std::abs(std::sin(r * 2.3f));
        if (Segment(u, v, x, bank + 0.02f, x + 0.01f, top, 0.004f) < 0) return r % 2 ? Reed : ReedDark;
    }
    if (v > bank + 0.04f && (CypressShape(u, 2 * (bank + 0.04f) - v, 0.16f, bank + 0.02f, 0.5f) ||
                             CypressShape(u, 2 * (bank + 0.04f) - v, 0.84f, bank + 0.03f, 0.56f)))
        return Hex(0x1E2416);
    const float treeLine = bank - 0.08f - 0.05f * std::abs(std::sin(u * 31)) - 0.03f * std::sin(u * 7);
    if (v < treeLine) return Mix(Hex(0xC9D0BC), fog, v / treeLine);
    if (v < bank) return Mix(Mix(CypressLeafDark, fog, 0.45f), SwampMoss, (v - treeLine) * 8);
    if (v < bank + 0.04f) return Mud;
    return Mix(Hex(0x3A4528), Hex(0x141A10), (v - bank) * 2.5f);
}

}  // namespace

Bitmap GroundPicture(Ground ground, int width, int height) {
    Bitmap bmp(width, height, Color::black());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // u across and v down, 0..1; painted for the panel's frame of about 10:3.
            const float u = (x + 0.5f) / static_cast<float>(width), v = (y + 0.5f) / static_cast<float>(height);
            bmp.Set(x, y, ground == Ground::Beach ? BeachPixel(u, v) : SwampPixel(u, v));
        }
    return bmp;
}

}  // namespace sj
