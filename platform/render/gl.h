#pragma once
// The GL API of the renderer: OpenGL 3.3 core through libepoxy on a desktop, WebGL2 (OpenGL ES
// 3.0) in a browser. Shaders are written once in the common part of GLSL 3.30 and ES 3.00.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace sj::gl {

#ifdef __EMSCRIPTEN__
inline constexpr char kShaderHead[] =
    "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n";
#else
inline constexpr char kShaderHead[] = "#version 330 core\n";
#endif

// True when the current context is one the renderer can draw with (a desktop 3.3 core or later).
inline bool ContextUsable() {
#ifdef __EMSCRIPTEN__
    return true;  // the page asked for WebGL2, and SDL only makes that
#else
    return epoxy_gl_version() >= 33 && epoxy_is_desktop_gl() != 0;
#endif
}

}  // namespace sj::gl
