#pragma once
// The procedural patterns as one mipmapped 2D array texture, a layer per render::Pattern.
#include "gl/gl.h"

namespace canopy::desktop {

GLuint makePatternTextures();

}  // namespace canopy::desktop
