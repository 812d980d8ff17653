#pragma once
// A linked shader program. Sources are written without a version line: the desktop prefixes
// "#version 330 core", an ES build "#version 300 es" with a default precision.
#include <string>

#include "gl/gl.h"

namespace canopy::desktop {

// The fragment stage that lays its texture "uTexture" as it is, at the interpolated "vUv".
inline constexpr const char* kTextureCopyFragmentShader = R"(
in vec2 vUv;
uniform lowp sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv);
}
)";

class GlProgram {
  public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // False (with one log line) when a stage does not compile or the program does not link.
    bool build(const std::string& vertexBody, const std::string& fragmentBody);
    GLuint id() const { return program_; }
    GLint uniform(const char* name) const { return glGetUniformLocation(program_, name); }

  private:
    GLuint program_ = 0;
};

}  // namespace canopy::desktop
