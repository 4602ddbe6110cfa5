/*
 * Turns a TrueType file into one alpha atlas of Latin-1 glyphs, then measures and places UTF-8
 * text with the metrics baked along with it. LoadSystem only finds a path and hands it to
 * LoadFile, which returns a finished Font, or null with the reason in the error string. Measure
 * and Layout both split text through Lines and look glyphs up through GlyphFor, so with equal size
 * and wrap width they break it at the same places. Stored metrics are in atlas pixels, and queries
 * scale them by fontSize / bakeSize_.
 */
#include "platform/render/font.h"

#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif
#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace sj {

struct Font::Glyph {
    bool present = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;    // offsets from the pen, atlas pixels
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    float advance = 0;
};

// Keeps the stb_truetype types out of the header. After LoadFile, info points into the bytes of
// ttf_, so these must not move while it is used.
struct Font::Impl {
    stbtt_fontinfo info{};
    float scale = 1;  // font units -> atlas pixels
};

namespace {

constexpr float kBakeSize = 96.0f;  // large texts on a high-density screen stay sharp
constexpr int kAtlasSize = 2048;

// Folds a codepoint towards the baked range: 233 (é) stays, 8364 (the euro sign) becomes '?'.
// Codes 127 to 159 pass through and are caught by GlyphFor, which finds no glyph present for them.
uint32_t ToLatin1(uint32_t c) {
    if (c == '\t') return ' ';
    return c < 256 && (c >= 32 || c == '\n') ? c : '?';
}

}  // namespace

std::vector<uint32_t> DecodeUtf8(std::string_view s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the length; a stray continuation byte gives 0. For C3 A9
        // the length is 2, the lead leaves 3, and (3 << 6) | 0x29 makes 0xE9.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1f) : len == 3 ? (c & 0x0f) : (c & 0x07);
        bool ok = len > 0 && i + len <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xc0) != 0x80) ok = false;
            cp = (cp << 6) | (cc & 0x3f);
        }
        // Only one byte is given up, so decoding resumes at the next valid lead byte. E2 82 at the
        // end of a text is cut short and gives two U+FFFD.
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

#ifdef __EMSCRIPTEN__
// A browser has no fontconfig: the page's data carries the one font the game uses.
std::unique_ptr<Font> Font::LoadSystem(const std::string&, std::string& error) {
    return LoadFile("/fonts/sans-serif.ttf", error);
}
#else
std::unique_ptr<Font> Font::LoadSystem(const std::string& family, std::string& error) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) {
        error = "font: fontconfig could not load its configuration";
        return nullptr;
    }
    std::string path;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    if (pattern) {
        // Both substitutions must run before the match: they fill in the configured aliases and
        // the defaults that FcFontMatch compares.
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
            // file points into match, so the path is copied out before that pattern is destroyed.
            FcChar8* file = nullptr;
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
                path = reinterpret_cast<const char*>(file);
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    FcConfigDestroy(config);
    if (path.empty()) {
        error = "font: no font found for '" + family + "'";
        return nullptr;
    }
    return LoadFile(path, error);
}
#endif

std::unique_ptr<Font> Font::LoadFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "font: cannot open '" + path + "'";
        return nullptr;
    }
    std::unique_ptr<Font> font(new Font());
    font->path_ = path;
    font->ttf_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    font->impl_ = std::make_unique<Impl>();
    // An empty file has no bytes to probe, so it takes the same failure path as a file of another
    // kind. Index 0 picks the first face of a collection.
    const int offset = font->ttf_.empty() ? -1 : stbtt_GetFontOffsetForIndex(font->ttf_.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&font->impl_->info, font->ttf_.data(), offset)) {
        error = "font: '" + path + "' is not a TrueType font";
        return nullptr;
    }
    font->bakeSize_ = kBakeSize;
    // The scale makes ascent minus descent span the 96 pixels of the bake size. descent is
    // normally negative, which is why LineHeight subtracts it.
    font->impl_->scale = stbtt_ScaleForPixelHeight(&font->impl_->info, kBakeSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&font->impl_->info, &ascent, &descent, &gap);
    font->ascent_ = ascent * font->impl_->scale;
    font->descent_ = descent * font->impl_->scale;
    font->lineGap_ = gap * font->impl_->scale;

    font->atlasSize_ = kAtlasSize;
    font->atlas_.assign(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);
    // Indexed by codepoint, so both ranges land in place: 95 from 32 cover 32 to 126, and 96 from
    // 160 cover 160 to 255. The loop that fills glyphs_ must skip the same gaps.
    std::vector<stbtt_packedchar> packed(256);
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, font->atlas_.data(), kAtlasSize, kAtlasSize, 0, 2, nullptr)) {
        error = "font: cannot start packing the atlas";
        return nullptr;
    }
    stbtt_pack_range ranges[2] = {};
    ranges[0].font_size = kBakeSize;
    ranges[0].first_unicode_codepoint_in_range = 32;
    ranges[0].num_chars = 95;
    ranges[0].chardata_for_range = &packed[32];
    ranges[1].font_size = kBakeSize;
    ranges[1].first_unicode_codepoint_in_range = 160;
    ranges[1].num_chars = 96;
    ranges[1].chardata_for_range = &packed[160];
    const int ok = stbtt_PackFontRanges(&pack, font->ttf_.data(), offset, ranges, 2);
    stbtt_PackEnd(&pack);
    if (!ok) {
        error = "font: the Latin-1 glyphs of '" + path + "' do not fit the atlas";
        return nullptr;
    }
    font->glyphs_.resize(256);
    const float inv = 1.0f / kAtlasSize;
    for (int c = 0; c < 256; ++c) {
        if (!((c >= 32 && c < 127) || c >= 160)) continue;
        const stbtt_packedchar& p = packed[c];
        Glyph& g = font->glyphs_[c];
        g.present = true;
        g.x0 = p.xoff, g.y0 = p.yoff, g.x1 = p.xoff2, g.y1 = p.yoff2;
        g.u0 = p.x0 * inv, g.v0 = p.y0 * inv, g.u1 = p.x1 * inv, g.v1 = p.y1 * inv;
        g.advance = p.xadvance;
    }
    return font;
}

Font::~Font() = default;

const Font::Glyph& Font::GlyphFor(uint32_t codepoint) const {
    const uint32_t c = ToLatin1(codepoint);
    const Glyph& g = glyphs_[c < glyphs_.size() ? c : '?'];
    return g.present ? g : glyphs_['?'];
}

float Font::LineHeight(float fontSize) const { return (ascent_ - descent_ + lineGap_) * fontSize / bakeSize_; }

float Font::Width(std::string_view utf8Line, float fontSize) const {
    float w = 0;
    for (const uint32_t c : DecodeUtf8(utf8Line)) w += GlyphFor(c).advance;
    return w * fontSize / bakeSize_;
}

// Fills lines greedily, taking each word together with the one space before it. With letters and
// spaces 10 wide and wrapWidth 50, "abc defg" measures 30 and then 50 more, so "defg" starts a new
// line. Even an empty text gives one line.
std::vector<std::vector<uint32_t>> Font::Lines(std::string_view text, float fontSize, float wrapWidth,
                                               bool& wordBroken) const {
    const float k = fontSize / bakeSize_;
    auto advance = [&](uint32_t c) { return GlyphFor(c).advance * k; };
    const bool wrap = wrapWidth > 0;
    wordBroken = false;
    // Break at newlines, and (when wrapping) before the word that would overflow.
    std::vector<std::vector<uint32_t>> lines(1);
    float lineWidth = 0;
    const std::vector<uint32_t> cps = DecodeUtf8(text);
    for (size_t i = 0; i < cps.size();) {
        if (cps[i] == '\n') {
            lines.emplace_back();
            lineWidth = 0;
            ++i;
            continue;
        }
        size_t end = i;
        float wordWidth = 0;
        while (end < cps.size() && cps[end] != '\n' && (end == i || cps[end] != ' ')) wordWidth += advance(cps[end++]);
        if (wrap && lineWidth > 0 && lineWidth + wordWidth > wrapWidth) {
            lines.emplace_back();
            lineWidth = 0;
            // The space at the break is dropped, or the new line would start indented. Of several
            // spaces, earlier ones may stay at the end of the line above, where Measure discounts
            // them.
            if (cps[i] == ' ') {
                wordWidth -= advance(cps[i]);
                ++i;
            }
        }
        for (; i < end; ++i) {
            // A single word wider than the rect breaks between letters.
            if (wrap && lineWidth > 0 && lineWidth + advance(cps[i]) > wrapWidth && cps[i] != ' ') {
                // Seven letters of 10 in a width of 50 give lines of five and two. The test on
                // lineWidth lets a letter wider than the whole width still take its place on a
                // line.
                lines.emplace_back();
                lineWidth = 0;
                wordBroken = true;
            }
            lines.back().push_back(cps[i]);
            lineWidth += advance(cps[i]);
        }
    }
    return lines;
}

// The gap counts only between lines: three lines have two gaps.
float Font::BlockHeight(std::size_t lines, float fontSize) const {
    return LineHeight(fontSize) * static_cast<float>(lines) - lineGap_ * fontSize / bakeSize_;
}

TextExtent Font::Measure(std::string_view text, float fontSize, float wrapWidth) const {
    TextExtent e;
    if (!(fontSize > 0) || glyphs_.empty()) return e;
    const auto lines = Lines(text, fontSize, wrapWidth, e.wordBroken);
    const float k = fontSize / bakeSize_;
    for (const auto& line : lines) {
        float width = 0;
        for (const uint32_t c : line) width += GlyphFor(c).advance * k;
        // A space the wrap left at a line's end takes no room that shows.
        for (auto it = line.rbegin(); it != line.rend() && *it == ' '; ++it) width -= GlyphFor(' ').advance * k;
        e.width = std::max(e.width, width);
    }
    e.height = BlockHeight(lines.size(), fontSize);
    return e;
}

// Appends to out without clearing it. Nothing is clipped: a block taller than its rect starts
// above it when centred or aligned to the bottom.
void Font::Layout(const UiText& text, std::vector<GlyphQuad>& out) const {
    if (text.fontSize <= 0 || glyphs_.empty()) return;
    const float k = text.fontSize / bakeSize_;
    auto advance = [&](uint32_t c) { return GlyphFor(c).advance * k; };
    bool broken = false;
    const auto lines = Lines(text.text, text.fontSize, text.wrap ? text.rect.width : 0, broken);

    const float lineH = LineHeight(text.fontSize);
    const float blockH = BlockHeight(lines.size(), text.fontSize);
    const int anchor = static_cast<int>(text.alignment);
    // Alignment values are read as rows of three: 5 gives column 2 and row 1, the right edge at
    // mid height.
    const int col = anchor % 3, row = anchor / 3;
    float top = text.rect.y;
    if (row == 1) top += (text.rect.height - blockH) * 0.5f;
    if (row == 2) top += text.rect.height - blockH;
    for (size_t l = 0; l < lines.size(); ++l) {
        float width = 0;
        for (const uint32_t c : lines[l]) width += advance(c);
        float x = text.rect.x;
        if (col == 1) x += (text.rect.width - width) * 0.5f;
        if (col == 2) x += text.rect.width - width;
        const float baseline = top + l * lineH + ascent_ * k;
        for (const uint32_t c : lines[l]) {
            const Glyph& g = GlyphFor(c);
            // A space has an empty box: it adds no quad, but the pen still moves on.
            if (g.x1 > g.x0 && g.y1 > g.y0)
                out.push_back({x + g.x0 * k, baseline + g.y0 * k, x + g.x1 * k, baseline + g.y1 * k, g.u0, g.v0, g.u1, g.v1});
            x += g.advance * k;
        }
    }
}

}  // namespace sj
