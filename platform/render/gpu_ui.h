#pragma once
// Draws a UiDrawList with GL (internal to platform/render): rounded panels, filled images and
// text, batched by texture.
#include <vector>

#include "platform/render/font.h"
#include "platform/render/gl_util.h"
#include "platform/render/ui_draw_list.h"

namespace sj {

class UiPainter {
public:
    UiPainter(gl::Program& program, const Font* font);
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    // Textures of images by id (index 0 is plain white), set by the renderer before drawing.
    void SetTextures(const std::vector<GLuint>* textures) { textures_ = textures; }
    // Draws with `matrix` from canvas pixels to clip space; a visible `fade` then covers the
    // screen rect (width x height). Returns the number of draw calls.
    int Draw(const UiDrawList& list, const Matrix4x4& matrix, const Color& fade, float width = 0, float height = 0);

private:
    struct Vertex {
        float pos[2], uv[2];
        uint8_t color[4];
        float local[2], shape[4], fill[4], outline[4], mode;
    };
    struct Batch {
        GLuint texture;
        GLint first;
        GLsizei count;
    };
    void AddImage(const UiImage& image, float scale);
    void AddText(const UiText& text, float scale);
    void Quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, const Color& color,
              const float shape[4], const float fill[4], const Color& outline, float mode, GLuint texture);

    gl::Program& program_;
    const Font* font_;
    const std::vector<GLuint>* textures_ = nullptr;
    GLuint vao_ = 0, vbo_ = 0, fontTexture_ = 0, white_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    std::vector<GlyphQuad> glyphs_;
};

}  // namespace sj
