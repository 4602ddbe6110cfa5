/*
 * Creates textures from ready pixels or from a function run later, and replaces their pixels.
 */
#include "platform/render/texture.h"

namespace sj {

Texture::Texture(std::string name, Bitmap pixels, bool smooth, bool repeat)
    : name_(std::move(name)), pixels_(std::move(pixels)), smooth_(smooth), repeat_(repeat) {}

std::unique_ptr<Texture> Texture::OnFirstUse(std::string name, std::function<Bitmap()> make, bool smooth, bool repeat) {
    auto texture = std::make_unique<Texture>(std::move(name), Bitmap{}, smooth, repeat);
    texture->make_ = std::move(make);
    return texture;
}

void Texture::SetPixels(Bitmap pixels) {
    // A maker still pending must go first, or the next pixels() call would overwrite the new
    // picture with its own.
    make_ = nullptr;
    pixels_ = std::move(pixels);
    ++version_;
}

}  // namespace sj
