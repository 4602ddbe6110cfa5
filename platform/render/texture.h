#pragma once
// Texture: a picture made by our own code, used as a material's main texture or as an
// interface sprite (by its name). The renderer uploads it once, and again after each change.
#include <cstdint>
#include <string>

#include "platform/core/object.h"
#include "platform/render/bitmap.h"

namespace sj {

class Texture : public Object {
public:
    Texture(std::string name, Bitmap pixels, bool smooth = true, bool repeat = true);

    const std::string& name() const { return name_; }
    int width() const { return pixels_.width; }
    int height() const { return pixels_.height; }
    const Bitmap& pixels() const { return pixels_; }
    void SetPixels(Bitmap pixels);
    bool smooth() const { return smooth_; }
    bool repeat() const { return repeat_; }
    std::uint64_t version() const { return version_; }  // grows with every change
    std::string DebugName() const override { return name_ + " (Texture)"; }

private:
    std::string name_;
    Bitmap pixels_;
    bool smooth_, repeat_;
    std::uint64_t version_ = 1;
};

}  // namespace sj
