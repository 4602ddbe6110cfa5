#pragma once
// A font baked into an alpha atlas (Latin-1), and text laid out in rectangles. Works without a
// GPU, so the interface can measure text in headless runs too.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/ui_draw_list.h"
#include "platform/ui/text_measure.h"

namespace sj {

struct GlyphQuad {
    float x0, y0, x1, y1;  // canvas units, y down
    float u0, v0, u1, v1;  // atlas coordinates
};

class Font : public TextMeasure {
public:
    // The system's font for a fontconfig family ("sans-serif" gives DejaVu Sans here).
    static std::unique_ptr<Font> LoadSystem(const std::string& family, std::string& error);
    static std::unique_ptr<Font> LoadFile(const std::string& path, std::string& error);
    ~Font() override;

    const std::string& Path() const { return path_; }
    int AtlasSize() const { return atlasSize_; }
    const std::vector<uint8_t>& Atlas() const { return atlas_; }  // AtlasSize() squared, one byte a texel

    float LineHeight(float fontSize) const;
    float Width(std::string_view utf8Line, float fontSize) const;
    // Glyphs of `text` placed inside its rect by its alignment, wrapped at words if asked.
    void Layout(const UiText& text, std::vector<GlyphQuad>& out) const;
    TextExtent Measure(std::string_view text, float fontSize, float wrapWidth) const override;

private:
    Font() = default;
    struct Glyph;
    const Glyph& GlyphFor(uint32_t codepoint) const;
    // The text's lines at that size, broken before the word that passes wrapWidth (> 0).
    std::vector<std::vector<uint32_t>> Lines(std::string_view text, float fontSize, float wrapWidth,
                                             bool& wordBroken) const;
    float BlockHeight(std::size_t lines, float fontSize) const;

    std::string path_;
    std::vector<unsigned char> ttf_;
    std::vector<uint8_t> atlas_;
    int atlasSize_ = 0;
    float bakeSize_ = 0, ascent_ = 0, descent_ = 0, lineGap_ = 0;  // in atlas pixels
    std::vector<Glyph> glyphs_;                                   // codepoints 0..255
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// UTF-8 to codepoints; a malformed byte decodes as U+FFFD.
std::vector<uint32_t> DecodeUtf8(std::string_view text);

}  // namespace sj
