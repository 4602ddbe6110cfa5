#pragma once
// Small GL helpers of the renderer (internal to platform/render): programs with cached
// uniform locations, render targets, textures.
#include <string>
#include <unordered_map>

#include "platform/core/math.h"
#include "platform/render/gl.h"

namespace sj::gl {

class Program {
public:
    Program() = default;
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program();

    // Compiles the shader head (kShaderHead) + defines + common + each stage; false with the driver's log.
    bool Build(const char* vertex, const char* fragment, const char* common, const std::string& defines, std::string& error);
    // The same, put off until the first Use: a software GL takes a while over each program and
    // a frame needs few of them. One that doesn't build is logged (naming `name`) and draws nothing.
    void BuildOnFirstUse(const char* vertex, const char* fragment, const char* common, std::string defines, std::string name);
    void Use() {
        if (!pending_.name.empty()) BuildPending();
        glUseProgram(id_);
    }
    GLint Loc(const char* name);

    void Set(const char* name, int v) { glUniform1i(Loc(name), v); }
    void Set(const char* name, float v) { glUniform1f(Loc(name), v); }
    void Set(const char* name, float x, float y) { glUniform2f(Loc(name), x, y); }
    void Set(const char* name, float x, float y, float z) { glUniform3f(Loc(name), x, y, z); }
    void Set(const char* name, float x, float y, float z, float w) { glUniform4f(Loc(name), x, y, z, w); }
    void Set(const char* name, const Vector3& v) { glUniform3f(Loc(name), v.x, v.y, v.z); }
    void Set(const char* name, const Color& c) { glUniform3f(Loc(name), c.r, c.g, c.b); }
    void Set4(const char* name, const Color& c) { glUniform4f(Loc(name), c.r, c.g, c.b, c.a); }
    void Set(const char* name, const Matrix4x4& m) { glUniformMatrix4fv(Loc(name), 1, GL_FALSE, &m.m[0][0]); }

private:
    struct Pending {
        const char *vertex = nullptr, *fragment = nullptr, *common = nullptr;
        std::string defines, name;  // name empty: nothing pending
    };
    void BuildPending();
    Pending pending_;
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> locations_;
};

// A framebuffer with an optional colour texture and an optional depth texture.
struct Target {
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;

    Target() = default;
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;
    ~Target() { Release(); }

    // (Re)creates at this size; nothing happens when it already matches. False if incomplete.
    bool Ensure(int w, int h, bool withColor, bool withDepth, bool depthCompare = false);
    void Release();
    void Bind() const;
};

GLuint MakeTexture(int w, int h, GLenum internalFormat, GLenum format, GLenum type, const void* data, bool smooth,
                   bool repeat, bool mipmaps);

}  // namespace sj::gl
