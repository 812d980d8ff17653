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

// Gives `texture` storage for width x height colour texels in the window's byte order where the
// GL has one (a software rasteriser's fast copy reads no other), filtered by `filter` and
// clamped at its edges; leaves no texture bound.
inline void makeWindowOrderTexture(GLuint texture, int width, int height, GLint filter) {
    glBindTexture(GL_TEXTURE_2D, texture);
#ifdef GL_BGRA
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
#else
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
#endif
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace canopy::desktop
