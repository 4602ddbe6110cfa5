/*
 * Puts a chosen screen size into an engine and supplies the font that texts are measured with.
 */
#include "tests/support/screen_shapes.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "platform/core/engine.h"
#include "platform/render/font.h"

namespace sj::test {

std::string ShapeName(const ScreenShape& shape) {
    return std::to_string(shape.width) + "x" + std::to_string(shape.height);
}

void SetScreen(Engine& engine, const ScreenShape& shape) {
    engine.screenWidth = shape.width;
    engine.screenHeight = shape.height;
}

const TextMeasure& LayoutFont() {
    // A failed load is kept as null: the test failure is recorded on the first call, while later
    // calls go straight to the throw below.
    static const std::unique_ptr<Font> font = [] {
        std::string error;
        std::unique_ptr<Font> f = Font::LoadSystem("sans-serif", error);
        if (!f) ADD_FAILURE() << error;
        return f;
    }();
    if (!font) throw std::runtime_error("no font to measure texts with");
    return *font;
}

}  // namespace sj::test
