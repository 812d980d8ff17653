/*
 * Uploads each procedural pattern into its own layer of one array texture, builds the smaller
 * levels and returns the texture name, which the caller owns.
 */
#include "gl/pattern_textures.h"

#include "platform/render/patterns.h"

namespace canopy::desktop {

GLuint makePatternTextures() {
    GLuint texture = 0;
    const int layers = static_cast<int>(render::Pattern::Count);
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D_ARRAY, texture);
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, render::kPatternSize, render::kPatternSize,
                 layers, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The layer index is the enum value, so the patterns must run from 0 without gaps and Count
    // must stay last.
    for (int i = 0; i < layers; ++i) {
        const auto image = render::patternImage(static_cast<render::Pattern>(i));
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, i, render::kPatternSize, render::kPatternSize,
                        1, GL_RGBA, GL_UNSIGNED_BYTE, image.data());
    }
    // Mipmaps are derived from level 0, so this has to follow the last layer's upload.
    glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
    return texture;
}

}  // namespace canopy::desktop
