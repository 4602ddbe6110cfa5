#include "platform/render/texture.h"

namespace sj {

Texture::Texture(std::string name, Bitmap pixels, bool smooth, bool repeat)
    : name_(std::move(name)), pixels_(std::move(pixels)), smooth_(smooth), repeat_(repeat) {}

void Texture::SetPixels(Bitmap pixels) {
    pixels_ = std::move(pixels);
    ++version_;
}

}  // namespace sj
