#pragma once

// The GL entry points: libepoxy's loader on the desktop, the browser's WebGL2
// bindings (GL ES 3.0) there. Included by the engine's .cpp files only.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace engine {

// The first line of every shader: GLSL 3.30 on the desktop, GLSL ES 3.00 with
// the precision ES asks for in the browser. The shaders are written once, in
// the language both share.
#ifdef __EMSCRIPTEN__
inline constexpr const char* GLSL_VERSION_LINE =
    "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
inline constexpr const char* GLSL_VERSION_LINE = "#version 330 core\n";
#endif

// The context asked for: GL ES 3.0 (WebGL2) in the browser, 3.3 core on the desktop.
#ifdef __EMSCRIPTEN__
inline constexpr bool GL_ES_CONTEXT = true;
#else
inline constexpr bool GL_ES_CONTEXT = false;
#endif

// Whether the current context runs the game's shaders: a WebGL2 context always
// does (it would not exist otherwise), a desktop one from GL 3.3 on.
inline bool GlContextSufficient() {
#ifdef __EMSCRIPTEN__
    return true;
#else
    return epoxy_gl_version() >= 33;
#endif
}

} // namespace engine
