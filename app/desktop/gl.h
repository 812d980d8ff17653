#pragma once
// The OpenGL entry points the renderers use. They call only what OpenGL ES 3.0 also has, so the
// desktop client (the system's GL library, a 3.3 core context) and the browser build (WebGL 2,
// which is ES 3.0) compile the same files; only this header and the shaders' version line differ.
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#endif

namespace canopy::desktop {

// The first line of every shader (Dear ImGui's too).
#if defined(__EMSCRIPTEN__)
inline constexpr const char* kGlslVersion = "#version 300 es";
#else
inline constexpr const char* kGlslVersion = "#version 330 core";
#endif

}  // namespace canopy::desktop
