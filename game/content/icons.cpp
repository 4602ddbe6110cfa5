/*
 * Draws each icon as a white bitmap whose alpha holds the shape. IconTexture asks IconDistance for
 * the distance from each pixel's centre to the outline and turns it into coverage, so the same
 * formulas serve any size. Shapes are combined on distances: min joins two, max keeps their
 * overlap, max with a negated one cuts it out, fabs(d) - w leaves a band of half width w, and
 * subtracting a constant grows a shape.
 */
#include "game/content/icons.h"

#include <algorithm>
#include <cmath>

namespace sj {
namespace {

// Signed distances (negative inside), in units of the icon's half size.
float Circle(float x, float y, float r) { return std::sqrt(x * x + y * y) - r; }
// hx and hy are half sizes. Outside, the root gives the distance to the nearest side or corner;
// inside it is 0 and the second term takes over: the centre of a 0.5 by 0.3 box gives -0.3.
float BoxD(float x, float y, float hx, float hy) {
    const float qx = std::fabs(x) - hx, qy = std::fabs(y) - hy;
    return std::sqrt(std::max(qx, 0.0f) * std::max(qx, 0.0f) + std::max(qy, 0.0f) * std::max(qy, 0.0f)) +
           std::min(std::max(qx, qy), 0.0f);
}
float Segment(float px, float py, float ax, float ay, float bx, float by, float r) {
    const float pax = px - ax, pay = py - ay, bax = bx - ax, bay = by - ay;
    // The clamp holds the nearest point between the ends, which gives the stroke round caps. The
    // two ends must differ, or this divides by zero.
    const float h = Mathf::Clamp01((pax * bax + pay * bay) / (bax * bax + bay * bay));
    const float dx = pax - bax * h, dy = pay - bay * h;
    return std::sqrt(dx * dx + dy * dy) - r;
}

// Inside the triangle a, b, c (counter-clockwise): the largest of its edges' outward distances.
float Triangle(float x, float y, float ax, float ay, float bx, float by, float cx, float cy) {
    // Positive to the right of the edge's direction, hence the counter-clockwise order: reversed
    // corners would swap inside and outside.
    const auto edge = [&](float px, float py, float qx, float qy) {
        const float ex = qx - px, ey = qy - py, len = std::sqrt(ex * ex + ey * ey);
        return ((x - px) * ey - (y - py) * ex) / len;
    };
    return std::max(edge(ax, ay, bx, by), std::max(edge(bx, by, cx, cy), edge(cx, cy, ax, ay)));
}

float IconDistance(Icon icon, float x, float y) {  // x right, y up, in [-1, 1]
    switch (icon) {
        case Icon::Heart: {
            // Two round lobes over a point, mirrored about x = 0.
            const float ax = std::fabs(x), py = y + 0.1f;
            const float lobe = Circle(ax - 0.42f, py - 0.3f, 0.45f);
            const float point = std::max(ax * 0.9f + (-py) * 0.75f - 0.62f + 0.05f, -py - 0.9f);
            // The wedge is cut off above the lobes' centres, which keeps the notch between them
            // open.
            return std::min(lobe, std::max(point, py - 0.3f));
        }
        case Icon::Clock: {
            // A band from radius 0.64 to 0.92.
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
        case Icon::Lock: {
            // Only the ring's upper half is kept, above y = 0.2; the arms carry its ends down into
            // the body, whose top is at 0.18.
            const float shackle = std::max(std::fabs(Circle(x, y - 0.2f, 0.36f)) - 0.1f, 0.2f - y);
            const float arms = std::min(BoxD(x + 0.36f, y - 0.1f, 0.1f, 0.12f), BoxD(x - 0.36f, y - 0.1f, 0.1f, 0.12f));
            const float body = BoxD(x, y + 0.32f, 0.58f, 0.42f) - 0.08f;
            const float hole = std::min(Circle(x, y + 0.22f, 0.12f), BoxD(x, y + 0.42f, 0.05f, 0.16f));
            return std::min(std::min(shackle, arms), std::max(body, -hole));
        }
        case Icon::Tick:
            return std::min(Segment(x, y, -0.62f, 0.02f, -0.2f, -0.45f, 0.15f), Segment(x, y, -0.2f, -0.45f, 0.65f, 0.55f, 0.15f));
        case Icon::Cross:
            return std::min(Segment(x, y, -0.55f, -0.55f, 0.55f, 0.55f, 0.15f), Segment(x, y, -0.55f, 0.55f, 0.55f, -0.55f, 0.15f));
        case Icon::Play: return Triangle(x, y, -0.45f, 0.68f, -0.45f, -0.68f, 0.72f, 0) - 0.04f;
        case Icon::Video: {
            const float body = BoxD(x + 0.2f, y, 0.52f, 0.4f) - 0.08f;
            const float lens = Triangle(x, y, 0.42f, 0, 0.92f, -0.42f, 0.92f, 0.42f);
            return std::min(body, lens);
        }
        case Icon::Gear: {
            const float a = std::atan2(y, x);
            // Eight teeth: the scaled and clamped cosine gives flat tops at radius 0.84, flat gaps
            // at 0.62 and steep flanks between.
            const float teeth = 0.62f + 0.22f * Mathf::Clamp01(std::cos(8 * a) * 2.5f + 0.5f);
            const float wheel = std::sqrt(x * x + y * y) - teeth;
            return std::max(wheel, -Circle(x, y, 0.26f));
        }
        case Icon::Star: {
            // Five points: the radius swings between the inner and the outer one with the angle.
            const float a = std::atan2(y, x) - 1.5707963f;
            // The quarter turn above puts a point at the top. fabs makes the wave repeat every 72
            // degrees and hides the sign change where atan2 jumps by a full turn.
            const float k = std::fabs(std::cos(2.5f * a));
            const float edge = 0.42f + 0.52f * k * k * k;
            // Scaling leaves the outline, where the distance is 0, in place and only softens the
            // fade across it.
            return (std::sqrt(x * x + y * y) - edge) * 0.8f;
        }
        case Icon::Gift: {
            // A box under its lid, a gap for the ribbon down the middle, a bow on top.
            const float box = std::min(BoxD(x, y + 0.3f, 0.64f, 0.42f), BoxD(x, y - 0.32f, 0.78f, 0.13f)) - 0.04f;
            const float ribbon = BoxD(x, y, 0.07f, 1.0f);
            const float bow = std::min(std::fabs(Circle(x + 0.22f, y - 0.62f, 0.17f)), std::fabs(Circle(x - 0.22f, y - 0.62f, 0.17f))) - 0.07f;
            return std::min(std::max(box, -ribbon), bow);
        }
        case Icon::Pin: return Triangle(x, y, -0.7f, 0.55f, 0, -0.8f, 0.7f, 0.55f) - 0.08f;  // points down at its spot
        case Icon::Eye: {
            // An eye's outline and pupil, struck through (unseen), with a gap along the stroke.
            const float lens = std::max(Circle(x, y + 0.55f, 1.0f), Circle(x, y - 0.55f, 1.0f));
            const float eye = std::min(std::fabs(lens) - 0.08f, Circle(x, y, 0.26f));
            const float stroke = Segment(x, y, -0.72f, 0.72f, 0.72f, -0.72f, 0.08f);
            // The eye is cut by the stroke widened by 0.1, then the stroke itself is added back,
            // leaving the gap.
            return std::min(std::max(eye, -(stroke - 0.1f)), stroke);
        }
    }
    // Far outside, so a value that matches no case draws nothing at ordinary sizes.
    return 1.0f;
}

}  // namespace

Bitmap IconTexture(Icon icon, int size) {
    Bitmap bmp(size, size, Color::clear());
    const float px = 2.0f / size;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Samples pixel centres; v is flipped because rows count downwards while the icons
            // have y up.
            const float u = (x + 0.5f) * px - 1.0f, v = 1.0f - (y + 0.5f) * px;
            const float d = IconDistance(icon, u, v);
            // Alpha is 0.5 on the outline and fades over 1.2 pixels: at size 64 a pixel is
            // 0.03125, so d = 0.01 gives about 0.23.
            const float a = Mathf::Clamp01(0.5f - d / (px * 1.2f));
            bmp.Set(x, y, {1, 1, 1, a});
        }
    return bmp;
}

}  // namespace sj
