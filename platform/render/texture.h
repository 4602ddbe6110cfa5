#pragma once
// Texture: a picture made by our own code, used as a material's main texture or as an
// interface sprite (by its name). The renderer uploads it once, and again after each change.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/core/object.h"
#include "platform/render/bitmap.h"

namespace sj {

class Texture : public Object {
public:
    Texture(std::string name, Bitmap pixels, bool smooth = true, bool repeat = true);
    // The picture is drawn by `make` the first time anything asks for it (a renderer uploading
    // it, its size): a run that draws nothing never makes it.
    static std::unique_ptr<Texture> OnFirstUse(std::string name, std::function<Bitmap()> make, bool smooth = true,
                                               bool repeat = true);

    const std::string& name() const { return name_; }
    int width() const { return pixels().width; }
    int height() const { return pixels().height; }
    const Bitmap& pixels() const {
        if (make_) pixels_ = std::exchange(make_, nullptr)();
        return pixels_;
    }
    void SetPixels(Bitmap pixels);
    bool smooth() const { return smooth_; }
    bool repeat() const { return repeat_; }
    std::uint64_t version() const { return version_; }  // grows with every change
    std::string DebugName() const override { return name_ + " (Texture)"; }

private:
    std::string name_;
    mutable Bitmap pixels_;
    mutable std::function<Bitmap()> make_;  // empty once made
    bool smooth_, repeat_;
    std::uint64_t version_ = 1;
};

}  // namespace sj
