/*
 * Builds the shader programs, textures and framebuffers that the renderer's passes use. A Program
 * is compiled at once by Build, or noted by BuildOnFirstUse and compiled when Use first meets it;
 * its uniform locations are then looked up once per name. Target::Ensure makes its attachments
 * through MakeTexture and remakes them when the size changes. MakeTexture leaves its texture
 * bound, and Ensure relies on that. The GL calls need a current context.
 */
#include "platform/render/gl_util.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/log.h"

namespace sj::gl {
namespace {

bool PowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

// Uploads levels 1.. of a power-of-two byte texture, each averaged from the one above as the
// GL's own generation does it (each pair across rounded up, then each pair of those down).
// A software GL would otherwise compile a blit per texel format at its first mipmap: a tenth
// of a second of the first frame.
void UploadMipLevels(int w, int h, GLenum internalFormat, GLenum format, int channels, const uint8_t* data) {
    std::vector<uint8_t> above(data, data + static_cast<size_t>(w) * h * channels), level;
    // Runs until both sides are 1, because a mipmapping filter needs the whole chain: an 8x2
    // texture gets levels of 4x1, 2x1 and 1x1.
    for (int lod = 1; w > 1 || h > 1; ++lod) {
        const int lw = w > 1 ? w / 2 : 1, lh = h > 1 ? h / 2 : 1;
        level.assign(static_cast<size_t>(lw) * lh * channels, 0);
        // A level one pixel high has no second row, so the clamp averages the first with itself.
        auto at = [&](int x, int y, int c) {
            return static_cast<int>(above[(static_cast<size_t>(std::min(y, h - 1)) * w + std::min(x, w - 1)) * channels + c]);
        };
        for (int y = 0; y < lh; ++y)
            for (int x = 0; x < lw; ++x)
                for (int c = 0; c < channels; ++c) {
                    // Pixels 10 and 13 across give 12, and 20 and 20 below them give 20; the pair
                    // then gives (12 + 20 + 1) >> 1 = 16.
                    const int top = (at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) + 1) >> 1;
                    const int bottom = (at(2 * x, 2 * y + 1, c) + at(2 * x + 1, 2 * y + 1, c) + 1) >> 1;
                    level[(static_cast<size_t>(y) * lw + x) * channels + c] = static_cast<uint8_t>((top + bottom + 1) >> 1);
                }
        glTexImage2D(GL_TEXTURE_2D, lod, static_cast<GLint>(internalFormat), lw, lh, 0, format, GL_UNSIGNED_BYTE, level.data());
        // w and h may change only together with the swap, because at() reads above through them.
        above.swap(level);
        w = lw;
        h = lh;
    }
}

// Returns a shader the caller must delete, or 0 with the driver's log in error.
GLuint CompileStage(GLenum stage, const std::string& source, std::string& error) {
    const GLuint s = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
        glGetShaderInfoLog(s, static_cast<GLsizei>(log.size()), nullptr, log.data());
        error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

Program::~Program() {
    if (id_) glDeleteProgram(id_);
}

bool Program::Build(const char* vertex, const char* fragment, const char* common, const std::string& defines,
                    std::string& error) {
    // kShaderHead leads because #version must come before any other code in the source.
    const std::string head = std::string(kShaderHead) + defines + (common ? common : "");
    const GLuint vs = CompileStage(GL_VERTEX_SHADER, head + vertex, error);
    if (!vs) return false;
    const GLuint fs = CompileStage(GL_FRAGMENT_SHADER, head + fragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // Deleting an attached shader only marks it: GL frees it when the program goes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(id_, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
        glGetProgramInfoLog(id_, static_cast<GLsizei>(log.size()), nullptr, log.data());
        error = std::string("shader link: ") + log.data();
        // id_ keeps the failed program, which BuildPending or the destructor then deletes.
        return false;
    }
    return true;
}

void Program::BuildOnFirstUse(const char* vertex, const char* fragment, const char* common, std::string defines,
                              std::string name) {
    // The source pointers are stored as they are, so those texts must live until the first Use.
    pending_ = {vertex, fragment, common, std::move(defines), std::move(name)};
}

void Program::BuildPending() {
    // Cleared before the build, so a failing shader is tried and logged once, not at each Use.
    const Pending p = std::exchange(pending_, {});
    std::string why;
    if (Build(p.vertex, p.fragment, p.common, p.defines, why)) return;
    Log::Error("renderer: the " + p.name + " shader does not build: " + why);
    if (id_) glDeleteProgram(id_);
    id_ = 0;
}

// Call it only on a built program: before the first Use id_ is 0, and the useless answer would be
// cached. Names the linked program lacks are cached as -1, which the glUniform calls ignore.
GLint Program::Loc(const char* name) {
    const auto it = locations_.find(name);
    if (it != locations_.end()) return it->second;
    const GLint loc = glGetUniformLocation(id_, name);
    locations_.emplace(name, loc);
    return loc;
}

GLuint MakeTexture(int w, int h, GLenum internalFormat, GLenum format, GLenum type, const void* data, bool smooth,
                   bool repeat, bool mipmaps) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    // Rows come without padding; GL's default alignment of 4 would misread one-channel rows whose
    // width is not a multiple of four.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internalFormat), w, h, 0, format, type, data);
    const GLint mag = smooth ? GL_LINEAR : GL_NEAREST;
    const GLint min = mipmaps ? (smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : mag;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    const int channels = format == GL_RED ? 1 : format == GL_RGBA ? 4 : 0;
    if (mipmaps && data && type == GL_UNSIGNED_BYTE && channels && PowerOfTwo(w) && PowerOfTwo(h))
        UploadMipLevels(w, h, internalFormat, format, channels, static_cast<const uint8_t*>(data));
    else if (mipmaps)
        glGenerateMipmap(GL_TEXTURE_2D);
    return t;
}

bool Target::Ensure(int w, int h, bool withColor, bool withDepth, bool depthCompare) {
    w = w < 1 ? 1 : w;
    h = h < 1 ? 1 : h;
    // Only the size is compared, so a target has to be asked for with the same flags each time.
    if (fbo && w == width && h == height) return true;
    Release();
    width = w;
    height = h;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    if (withColor) {
        color = MakeTexture(w, h, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, nullptr, true, false, false);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    } else {
        // With no colour texture, drawing and reading are switched off so that the framebuffer can
        // be complete.
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
    }
    if (withDepth) {
        // Smooth filtering goes with the comparison, so that GL can blend the results of
        // neighbouring tests.
        depth = MakeTexture(w, h, GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr, depthCompare, false, false);
        if (depthCompare) {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        }
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth, 0);
    }
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Leaves the window's framebuffer bound, so a caller must Bind the target before drawing into
    // it.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;
}

void Target::Release() {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (color) glDeleteTextures(1, &color);
    if (depth) glDeleteTextures(1, &depth);
    fbo = color = depth = 0;
    width = height = 0;
}

void Target::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, width, height);
}

}  // namespace sj::gl
