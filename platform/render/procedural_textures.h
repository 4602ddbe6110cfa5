#pragma once
// Textures made by our own code: patterns for skins and ground, and the sky's clouds.
#include <cstdint>

#include "platform/render/bitmap.h"

namespace sj {

Bitmap CheckerTexture(int size, int cells, const Color& a, const Color& b);
Bitmap NoiseTexture(int size, uint32_t seed, const Color& base, float variation);
// Overlapping rounded scales in light greys: multiplies a creature's own colours.
Bitmap ScalesTexture(int size, int rows, const Color& light, const Color& dark);
Bitmap StripesTexture(int size, int stripes, const Color& a, const Color& b);
Bitmap SpotsTexture(int size, uint32_t seed, const Color& base, const Color& spot);

// Tiling soft noise in grey (several octaves), for the sky's clouds.
Bitmap CloudTexture(int size, uint32_t seed);

}  // namespace sj
