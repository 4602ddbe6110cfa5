#include "game/content/icons.h"

#include <algorithm>
#include <cmath>

namespace sj {
namespace {

// Signed distances (negative inside), in units of the icon's half size.
float Circle(float x, float y, float r) { return std::sqrt(x * x + y * y) - r; }
float BoxD(float x, float y, float hx, float hy) {
    const float qx = std::fabs(x) - hx, qy = std::fabs(y) - hy;
    return std::sqrt(std::max(qx, 0.0f) * std::max(qx, 0.0f) + std::max(qy, 0.0f) * std::max(qy, 0.0f)) +
           std::min(std::max(qx, qy), 0.0f);
}
float Segment(float px, float py, float ax, float ay, float bx, float by, float r) {
    const float pax = px - ax, pay = py - ay, bax = bx - ax, bay = by - ay;
    const float h = Mathf::Clamp01((pax * bax + pay * bay) / (bax * bax + bay * bay));
    const float dx = pax - bax * h, dy = pay - bay * h;
    return std::sqrt(dx * dx + dy * dy) - r;
}

float IconDistance(Icon icon, float x, float y) {  // x right, y up, in [-1, 1]
    switch (icon) {
        case Icon::Heart: {
            // Two round lobes over a point, mirrored about x = 0.
            const float ax = std::fabs(x), py = y + 0.1f;
            const float lobe = Circle(ax - 0.42f, py - 0.3f, 0.45f);
            const float point = std::max(ax * 0.9f + (-py) * 0.75f - 0.62f + 0.05f, -py - 0.9f);
            return std::min(lobe, std::max(point, py - 0.3f));
        }
        case Icon::Clock: {
            const float ring = std::fabs(Circle(x, y, 0.78f)) - 0.14f;
            const float hands = std::min(Segment(x, y, 0, 0, 0, 0.5f, 0.09f), Segment(x, y, 0, 0, 0.38f, -0.12f, 0.09f));
            return std::min(ring, hands);
        }
        case Icon::Coin: {
            const float disc = Circle(x, y, 0.9f);
            const float groove = std::fabs(Circle(x, y, 0.66f)) - 0.06f;
            return std::max(disc, -groove);
        }
        case Icon::Tooth: {
            const float crown = BoxD(x, y - 0.35f, 0.62f, 0.32f) - 0.12f;
            const float rootL = Segment(x, y, -0.35f, 0.2f, -0.3f, -0.75f, 0.2f);
            const float rootR = Segment(x, y, 0.35f, 0.2f, 0.3f, -0.75f, 0.2f);
            return std::min(crown, std::min(rootL, rootR));
        }
        case Icon::Pause: return std::min(BoxD(x + 0.33f, y, 0.16f, 0.62f), BoxD(x - 0.33f, y, 0.16f, 0.62f)) - 0.05f;
        case Icon::Bolt: {
            const float a = Segment(x, y, 0.3f, 0.85f, -0.3f, 0.0f, 0.14f);
            const float b = Segment(x, y, -0.3f, 0.0f, 0.3f, 0.0f, 0.14f);
            const float c = Segment(x, y, 0.3f, 0.0f, -0.3f, -0.85f, 0.14f);
            return std::min(a, std::min(b, c));
        }
    }
    return 1.0f;
}

}  // namespace

Bitmap IconTexture(Icon icon, int size) {
    Bitmap bmp(size, size, Color::clear());
    const float px = 2.0f / size;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = (x + 0.5f) * px - 1.0f, v = 1.0f - (y + 0.5f) * px;
            const float d = IconDistance(icon, u, v);
            const float a = Mathf::Clamp01(0.5f - d / (px * 1.2f));
            bmp.Set(x, y, {1, 1, 1, a});
        }
    return bmp;
}

}  // namespace sj
