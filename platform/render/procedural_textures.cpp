/*
 * Computes square bitmaps pixel by pixel, with seeded hashes where a pattern is irregular, so the
 * same arguments give the same picture. NoiseTexture and CloudTexture add up layers of ValueNoise,
 * whose grid wraps at its period, and SpotsTexture wraps its cells likewise, so these three tile
 * without a seam. The regular patterns follow from the pixel coordinates alone.
 */
#include "platform/render/procedural_textures.h"

#include <algorithm>
#include <cmath>

#include "platform/render/hash.h"

namespace sj {
namespace {

// A repeatable number in [0, 1) for a cell of a grid.
float Hash2(int x, int y, uint32_t seed) {
    return HashUnit(seed, Hash(static_cast<uint32_t>(x)) ^ static_cast<uint32_t>(y) * 668265263u);
}

// Smooth value noise that wraps every `period` cells, so textures tile.
float ValueNoise(float x, float y, int period, uint32_t seed) {
    // Blends the values at the four corners of the cell around the point, first along x and then
    // along y.
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - x0, fy = y - y0;
    // The second modulo is needed because % keeps the sign of a negative index: with period 8, -1
    // becomes 7 and 8 becomes 0.
    auto h = [&](int i, int j) { return Hash2(((i % period) + period) % period, ((j % period) + period) % period, seed); };
    // These weights have zero slope at 0 and 1, which hides the cell borders.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = h(x0, y0) + (h(x0 + 1, y0) - h(x0, y0)) * sx;
    const float b = h(x0, y0 + 1) + (h(x0 + 1, y0 + 1) - h(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;
}

// Gives 0 up to e0, 1 from e1 on and an eased ramp between; e0 and e1 must differ.
float Smooth(float e0, float e1, float x) {
    const float t = Mathf::Clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

}  // namespace

Bitmap CheckerTexture(int size, int cells, const Color& a, const Color& b) {
    Bitmap bmp(size, size);
    // Whole pixels, at least one: size 10 with 4 cells gives squares of 2 pixels, and so 5 across.
    const int cell = std::max(1, size / std::max(1, cells));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) bmp.Set(x, y, ((x / cell + y / cell) % 2) ? b : a);
    return bmp;
}

Bitmap NoiseTexture(int size, uint32_t seed, const Color& base, float variation) {
    Bitmap bmp(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float fx = static_cast<float>(x) / size, fy = static_cast<float>(y) / size;
            // The weights add up to 1, so n stays between 0 and 1; a variation of 0.2 then scales
            // the base colour by 0.8 to 1.2.
            const float n = 0.6f * ValueNoise(fx * 8, fy * 8, 8, seed) + 0.4f * ValueNoise(fx * 16, fy * 16, 16, seed + 1);
            const float k = 1.0f + (n - 0.5f) * 2.0f * variation;
            bmp.Set(x, y, {base.r * k, base.g * k, base.b * k, base.a});
        }
    return bmp;
}

Bitmap CloudTexture(int size, uint32_t seed) {
    Bitmap bmp(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float fx = static_cast<float>(x) / size, fy = static_cast<float>(y) / size;
            float n = 0, amp = 0.5f, total = 0;
            // Periods 4, 8, 16 and 32 get weights 0.5, 0.25, 0.125 and 0.0625. Their sum is
            // 0.9375, and dividing by it restores the full range.
            for (int o = 0, period = 4; o < 4; ++o, period *= 2, amp *= 0.5f) {
                n += amp * ValueNoise(fx * period, fy * period, period, seed + o);
                total += amp;
            }
            const float v = n / total;
            bmp.Set(x, y, {v, v, v, 1});
        }
    return bmp;
}

Bitmap ScalesTexture(int size, int rows, const Color& light, const Color& dark) {
    Bitmap bmp(size, size);
    rows = std::max(1, rows);
    const float cell = static_cast<float>(size) / rows;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float fy = y / cell;
            const int row = static_cast<int>(fy);
            // Odd rows are shifted by half a scale, like bricks. Across the top and bottom edges
            // this matches up when `rows` is even.
            const float fx = x / cell + (row % 2 ? 0.5f : 0.0f);
            // Distance from the scale's centre, raised towards its lower edge.
            const float dx = fx - std::floor(fx) - 0.5f, dy = fy - row - 0.35f;
            const float d = std::sqrt(dx * dx + dy * dy * 1.4f);
            const float edge = Smooth(0.38f, 0.5f, d);
            bmp.Set(x, y, Color::Lerp(light, dark, edge * 0.85f + (dy > 0 ? dy * 0.3f : 0.0f)));
        }
    return bmp;
}

Bitmap StripesTexture(int size, int stripes, const Color& a, const Color& b) {
    Bitmap bmp(size, size);
    stripes = std::max(1, stripes);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The whole-number division moves the stripes one pixel sideways for every three rows,
            // which slants them.
            const float t = static_cast<float>(x + y / 3) / size * stripes;
            bmp.Set(x, y, (static_cast<int>(std::floor(t)) % 2) ? b : a);
        }
    return bmp;
}

Bitmap SpotsTexture(int size, uint32_t seed, const Color& base, const Color& spot) {
    Bitmap bmp(size, size);
    const int cells = 6;
    const float cell = static_cast<float>(size) / cells;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int cx = static_cast<int>(x / cell), cy = static_cast<int>(y / cell);
            float best = 10;
            // A centre lies at 0.2 to 0.8 of its cell and a radius is at most 0.35, so a spot
            // reaches no more than 0.15 into the next cell and one ring of neighbours is enough.
            for (int j = -1; j <= 1; ++j)
                for (int i = -1; i <= 1; ++i) {
                    const int gx = cx + i, gy = cy + j;
                    // The hash uses the wrapped cell but the position the unwrapped one: cell -1
                    // looks like cell 5 and still sits left of the image, which continues spots
                    // across the edge.
                    const int wx = ((gx % cells) + cells) % cells, wy = ((gy % cells) + cells) % cells;
                    const float px = (gx + 0.2f + 0.6f * Hash2(wx, wy, seed)) * cell;
                    const float py = (gy + 0.2f + 0.6f * Hash2(wx, wy, seed + 7)) * cell;
                    const float r = cell * (0.18f + 0.17f * Hash2(wx, wy, seed + 13));
                    // Distance to the rim in cells, negative inside; the minimum merges
                    // overlapping spots.
                    best = std::min(best, (std::hypot(x - px, y - py) - r) / cell);
                }
            bmp.Set(x, y, Color::Lerp(spot, base, Smooth(-0.03f, 0.03f, best)));
        }
    return bmp;
}

}  // namespace sj
