/*
 * Turns a list of interface items into triangles and draws them with as few texture changes as
 * their order allows. Draw empties the vertex and batch lists, has AddImage and AddText append
 * quads in list order, then uploads everything at once and issues one GL call per batch. Since
 * later quads cover earlier ones, batches are never reordered to save calls. Images sample texture
 * unit 0 and glyphs unit 1, which lets text share a batch with its neighbours. A current GL
 * context is needed from construction to destruction.
 */
#include "platform/render/gpu_ui.h"

#include <cstddef>

#include "platform/render/bitmap.h"

namespace sj {

UiPainter::UiPainter(gl::Program& program, const Font* font) : program_(program), font_(font) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    // The vertex array records the buffer bound at each glVertexAttribPointer call, so both must
    // be bound before the loop below.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei s = sizeof(Vertex);
    struct Attr { GLuint loc; GLint n; GLenum type; GLboolean norm; size_t offset; };
    // The first number of each entry is the attribute location and must match the shader. The
    // colour is four normalised bytes, so 255 arrives as 1.0.
    const Attr attrs[] = {{0, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, pos)},        {1, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, uv)},
                          {2, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(Vertex, color)}, {3, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, local)},
                          {4, 4, GL_FLOAT, GL_FALSE, offsetof(Vertex, shape)},      {5, 4, GL_FLOAT, GL_FALSE, offsetof(Vertex, fill)},
                          {6, 4, GL_FLOAT, GL_FALSE, offsetof(Vertex, outline)},    {7, 1, GL_FLOAT, GL_FALSE, offsetof(Vertex, mode)}};
    for (const Attr& a : attrs) {
        glEnableVertexAttribArray(a.loc);
        glVertexAttribPointer(a.loc, a.n, a.type, a.norm, s, reinterpret_cast<void*>(a.offset));
    }
    glBindVertexArray(0);
    const uint8_t white[4] = {255, 255, 255, 255};
    white_ = gl::MakeTexture(1, 1, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, white, false, true, false);
    if (font_)
        fontTexture_ = gl::MakeTexture(font_->AtlasSize(), font_->AtlasSize(), GL_R8, GL_RED, GL_UNSIGNED_BYTE,
                                       font_->Atlas().data(), true, false, true);
}

UiPainter::~UiPainter() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteTextures(1, &white_);
    if (fontTexture_) glDeleteTextures(1, &fontTexture_);
}

// Appends one rectangle as two triangles and extends the last batch, opening a new one only when
// an image needs another texture. For example, a plain panel, its text and a second plain panel
// make one batch; a textured picture between the panels makes three.
void UiPainter::Quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, const Color& color,
                     const float shape[4], const float fill[4], const Color& outline, float mode, GLuint texture) {
    // Text (texture 0 here) samples the font on a unit of its own, so it joins whatever batch is open.
    if (batches_.empty() || (texture != 0 && batches_.back().texture != texture))
        batches_.push_back({texture != 0 ? texture : white_, static_cast<GLint>(vertices_.size()), 0});
    // Shape and fill work from the centre of the quad, so each vertex also carries its offset from
    // there.
    const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
    auto vertex = [&](float x, float y, float u, float v) {
        Vertex vx{};
        vx.pos[0] = x, vx.pos[1] = y, vx.uv[0] = u, vx.uv[1] = v;
        vx.color[0] = ToByte(color.r), vx.color[1] = ToByte(color.g), vx.color[2] = ToByte(color.b), vx.color[3] = ToByte(color.a);
        vx.local[0] = x - cx, vx.local[1] = cy - y;  // y up, for the fill directions
        for (int i = 0; i < 4; ++i) vx.shape[i] = shape[i], vx.fill[i] = fill[i];
        vx.outline[0] = outline.r, vx.outline[1] = outline.g, vx.outline[2] = outline.b, vx.outline[3] = outline.a;
        vx.mode = mode;
        vertices_.push_back(vx);
    };
    vertex(x0, y0, u0, v0);
    vertex(x1, y0, u1, v0);
    vertex(x1, y1, u1, v1);
    vertex(x0, y0, u0, v0);
    vertex(x1, y1, u1, v1);
    vertex(x0, y1, u0, v1);
    batches_.back().count += 6;
}

void UiPainter::AddImage(const UiImage& image, float scale) {
    const UiRect& r = image.rect;
    if (r.width <= 0 || r.height <= 0 || image.color.a <= 0) return;
    const float x0 = r.x * scale, y0 = r.y * scale, x1 = (r.x + r.width) * scale, y1 = (r.y + r.height) * scale;
    // Half extents first, then corner radius and outline width, in scaled pixels: a 100 x 40 image
    // at scale 2 gives 100 and 40.
    const float shape[4] = {(x1 - x0) * 0.5f, (y1 - y0) * 0.5f, std::max(0.0f, image.cornerRadius * scale),
                            std::max(0.0f, image.outlineWidth * scale)};
    // The fill method travels as its enum number, so reordering that enum changes what the shader
    // receives.
    const float fill[4] = {static_cast<float>(static_cast<int>(image.fillMethod)), image.fillAmount,
                           static_cast<float>(image.fillOrigin), image.fillClockwise ? 1.0f : 0.0f};
    // An invalid id, an id past the end of the table or an empty slot falls back to the white
    // pixel, leaving a plain coloured panel.
    GLuint texture = white_;
    if (image.texture.valid() && textures_ && image.texture.value < textures_->size() && (*textures_)[image.texture.value])
        texture = (*textures_)[image.texture.value];
    // Bitmaps upload top row first, so v = 0 is the top of the picture.
    Quad(x0, y0, x1, y1, 0, 0, 1, 1, image.color, shape, fill, image.outlineColor, 0, texture);
}

void UiPainter::AddText(const UiText& text, float scale) {
    if (!font_ || text.text.empty() || text.color.a <= 0) return;
    UiText scaled = text;
    scaled.rect = {text.rect.x * scale, text.rect.y * scale, text.rect.width * scale, text.rect.height * scale};
    scaled.fontSize = text.fontSize * scale;
    scaled.minFontSize = text.minFontSize * scale;
    // Shrinks only when a positive minimum lies below the wanted size; otherwise the size stays as
    // asked. It is compared after scaling, so the fit is made in final pixels.
    if (scaled.minFontSize > 0 && scaled.minFontSize < scaled.fontSize)
        scaled.fontSize = FitFontSize(*font_, scaled.text, scaled.fontSize, scaled.minFontSize,
                                      {scaled.rect.width, scaled.rect.height}, scaled.wrap);
    glyphs_.clear();
    font_->Layout(scaled, glyphs_);
    const float none[4] = {0, 0, 0, 0};
    if (text.shadow) {
        // Six percent of the font size but at least one pixel: size 50 shifts by 3, size 10 by 1
        // instead of 0.6.
        const float off = std::max(1.0f, scaled.fontSize * 0.06f);
        const Color shade{0, 0, 0, text.color.a * 0.45f};
        // All shadows go in before any glyph, so no letter's shadow darkens its neighbour.
        for (const GlyphQuad& g : glyphs_)
            Quad(g.x0 + off, g.y0 + off, g.x1 + off, g.y1 + off, g.u0, g.v0, g.u1, g.v1, shade, none, none, Color::clear(), 1, 0);
    }
    for (const GlyphQuad& g : glyphs_)
        Quad(g.x0, g.y0, g.x1, g.y1, g.u0, g.v0, g.u1, g.v1, text.color, none, none, Color::clear(), 1, 0);
}

int UiPainter::Draw(const UiDrawList& list, const Matrix4x4& matrix, const Color& fade, float width, float height) {
    vertices_.clear();
    batches_.clear();
    const float scale = list.scale > 0 ? list.scale : 1.0f;
    for (const UiItem& item : list.items) {
        if (const UiImage* image = std::get_if<UiImage>(&item)) AddImage(*image, scale);
        else AddText(std::get<UiText>(item), scale);
    }
    // The cover is added last to lie over every item, and at scale 1 because width and height are
    // not in list units. The default size of 0 leaves it out.
    if (fade.a > 0 && width > 0 && height > 0) {
        UiImage cover;
        cover.rect = {0, 0, width, height};
        cover.color = fade;
        AddImage(cover, 1.0f);
    }
    // Nothing visible means no GL state is touched and no draw call is counted.
    if (vertices_.empty()) return 0;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
    program_.Use();
    program_.Set("u_matrix", matrix);
    program_.Set("u_tex", 0);
    program_.Set("u_font", 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, fontTexture_ ? fontTexture_ : white_);
    // Unit 0 must be active again here, because the loop binds each batch's texture to the active
    // unit.
    glActiveTexture(GL_TEXTURE0);
    for (const Batch& b : batches_) {
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glDrawArrays(GL_TRIANGLES, b.first, b.count);
    }
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
    return static_cast<int>(batches_.size());
}

}  // namespace sj
