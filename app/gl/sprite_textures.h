#pragma once
// Pictures for UI images by sprite name: a texture the game registered at run time under that
// name (downloaded pictures), else content/sprites/<name>.png when there is one (decoded with
// stb_image into a GL texture on first use, its pixel size handed to the UI model), or else
// nothing, and the image is drawn as a shape in a colour derived from its name.
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "gl/gl.h"
#include "platform/math.h"
#include "platform/texture.h"

namespace canopy::desktop {

class SpriteTextures {
  public:
    explicit SpriteTextures(std::filesystem::path folder) : folder_(std::move(folder)) {}
    ~SpriteTextures();
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;

    // The texture of that sprite, or 0 when it has no picture.
    GLuint texture(const std::string& name);

    // The part of a texture that is not wholly see-through, a texel wider all round (so
    // filtering at its edge reads the same), as u left to right and v bottom to top in 0..1.
    // Drawing only that part looks the same and blends fewer pixels.
    struct Opaque {
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    };
    Opaque opaquePart(GLuint texture) const;

  private:
    struct Uploaded {
        std::weak_ptr<const Texture> source;
        GLuint id = 0;
    };
    GLuint upload(int width, int height, const unsigned char* rgba);
    GLuint runtimeTexture(const std::string& name, const std::shared_ptr<const Texture>& texture);

    std::filesystem::path folder_;
    std::map<std::string, Uploaded> runtime_;
    std::map<std::string, GLuint> textures_;  // 0: looked for, none there
    std::map<GLuint, Opaque> opaque_;
};

// A steady, pleasant colour for a sprite without a picture: the same name always gives the
// same hue, so the same kind of button looks the same everywhere.
Color colorForSpriteName(const std::string& name);

}  // namespace canopy::desktop
