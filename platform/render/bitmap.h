#pragma once
// An RGBA8 picture in memory, top row first: generated textures and screenshots.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace sj {

struct Bitmap {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes

    Bitmap() = default;
    Bitmap(int w, int h, Color fill = Color::white());

    bool empty() const { return width <= 0 || height <= 0; }
    void Set(int x, int y, Color c);
    Color Get(int x, int y) const;  // outside the picture reads clear
};

// Colour bytes <-> Color, clamped.
uint8_t ToByte(float v);

// Writes a PNG; false with a message when the file cannot be written.
bool WritePng(const Bitmap& bitmap, const std::string& path, std::string& error);

}  // namespace sj
