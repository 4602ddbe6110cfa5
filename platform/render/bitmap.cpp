/*
 * Holds colours as four bytes a pixel and saves such a picture as a PNG file. Set and Get check
 * the bounds themselves, so callers may draw or read past the edges, and both find a pixel with
 * the same index formula. WritePng checks its input, encodes into memory and then writes to disk,
 * and it stops at the first of these steps that fails, with the reason in error.
 */
#include "platform/render/bitmap.h"

#include <stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace sj {

// The cast truncates, so the added 0.5 turns it into rounding: 0.5 gives 127.5 + 0.5 = 128, and
// 1.0 gives 255.5, which is cut to 255.
uint8_t ToByte(float v) { return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); }

Bitmap::Bitmap(int w, int h, Color fill) : width(w > 0 ? w : 0), height(h > 0 ? h : 0) {
    // The cast comes first so that the whole product is computed in size_t rather than int.
    // Negative sizes have already become 0, which leaves no pixels.
    rgba.resize(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) Set(x, y, fill);
}

void Bitmap::Set(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    // In a picture 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

Color Bitmap::Get(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color::clear();
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

bool WritePng(const Bitmap& bitmap, const std::string& path, std::string& error) {
    // The encoder reads width * height * 4 bytes through a bare pointer, and the fields are
    // public, so a size that disagrees with the buffer has to be refused here.
    if (bitmap.empty() || bitmap.rgba.size() != static_cast<size_t>(bitmap.width) * bitmap.height * 4) {
        error = "screenshot: nothing to write (empty picture)";
        return false;
    }
    if (path.empty()) {
        error = "screenshot: no file name given";
        return false;
    }
    const std::string end = path.size() >= 4 ? path.substr(path.size() - 4) : "";
    if (end != ".png" && end != ".PNG") {
        error = "screenshot: '" + path + "' does not end in .png, and PNG is the only format written";
        return false;
    }
    // Encoded in memory first, so that a short write (a full disk, /dev/full) is seen: stb's own
    // file writer does not check.
    std::vector<unsigned char> png;
    // It captures nothing, because stb takes a plain function pointer; the target vector arrives
    // through context instead.
    const auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<unsigned char>*>(context);
        const auto* bytes = static_cast<const unsigned char*>(data);
        out->insert(out->end(), bytes, bytes + size);
    };
    if (!stbi_write_png_to_func(append, &png, bitmap.width, bitmap.height, 4, bitmap.rgba.data(), bitmap.width * 4)) {
        error = "screenshot: cannot encode the picture";
        return false;
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = "screenshot: cannot write '" + path + "': " + std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    // Later calls may overwrite errno, so it is kept after each step and the message reports the
    // first one that failed. fclose runs even after a failed write, to release the handle.
    const int writeErrno = errno;
    const bool flushed = std::fflush(f) == 0;
    const int flushErrno = errno;
    const bool closed = std::fclose(f) == 0;
    if (!written || !flushed || !closed) {
        error = "screenshot: '" + path + "' could not be written completely: " +
                std::strerror(!written ? writeErrno : !flushed ? flushErrno : errno);
        return false;
    }
    return true;
}

}  // namespace sj
