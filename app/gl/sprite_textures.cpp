/*
 * Turns a sprite name into a GL texture, trying a picture registered at run time first, then the
 * cache of earlier file lookups, then the PNG itself. Both sources go through one upload, which
 * also measures the part of the picture worth drawing and keeps it by texture id. Run-time
 * textures are replaced or dropped as their source changes, while file textures stay until the
 * object is destroyed. A name without a picture gets 0, and its colour can then be taken from a
 * hash of the name.
 */
#include "gl/sprite_textures.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/log.h"
#include "platform/ui/sprites.h"

namespace canopy::desktop {

// The GL context that made the textures must still be current here. An id of 0 marks a failed
// lookup and has nothing to delete.
SpriteTextures::~SpriteTextures() {
    for (auto& [name, id] : textures_)
        if (id) glDeleteTextures(1, &id);
    for (auto& [name, uploaded] : runtime_)
        if (uploaded.id) glDeleteTextures(1, &uploaded.id);
}

GLuint SpriteTextures::upload(int width, int height, const unsigned char* rgba) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // The bounds start inside out, so the first texel with any alpha sets all four, and x1 stays
    // -1 when there is none.
    int x0 = width, y0 = height, x1 = -1, y1 = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (rgba[(static_cast<size_t>(y) * width + x) * 4 + 3] != 0) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    Opaque o;
    // A wholly see-through picture gets an empty part, which tells the drawing code to skip it.
    if (x1 < 0) {
        o = {0, 0, 0, 0};
    } else if (width > 0 && height > 0) {
        // Rows run top to bottom; v runs bottom to top.
        const float w = static_cast<float>(width), h = static_cast<float>(height);
        // The far edge is x1 + 2 because x1 is itself covered: one step passes it, the next adds
        // the margin. With a width of 100 and covered columns 10 to 19, u runs from 0.09 to 0.21;
        // the same rows in a height of 100 give v from 0.79 to 0.91.
        o.u0 = std::max(0.0f, static_cast<float>(x0 - 1) / w);
        o.u1 = std::min(1.0f, static_cast<float>(x1 + 2) / w);
        o.v0 = std::max(0.0f, 1 - static_cast<float>(y1 + 2) / h);
        o.v1 = std::min(1.0f, 1 - static_cast<float>(y0 - 1) / h);
    }
    opaque_[id] = o;
    return id;
}

SpriteTextures::Opaque SpriteTextures::opaquePart(GLuint texture) const {
    auto it = opaque_.find(texture);
    return it != opaque_.end() ? it->second : Opaque{};
}

GLuint SpriteTextures::runtimeTexture(const std::string& name,
                                      const std::shared_ptr<const Texture>& texture) {
    Uploaded& uploaded = runtime_[name];
    // An expired source locks to null and so never equals the live picture, even if a new one was
    // allocated at the old address.
    if (uploaded.id && uploaded.source.lock() == texture) return uploaded.id;
    if (uploaded.id) {
        glDeleteTextures(1, &uploaded.id);
        opaque_.erase(uploaded.id);
    }
    uploaded.id = upload(texture->width, texture->height, texture->rgba.data());
    uploaded.source = texture;
    return uploaded.id;
}

GLuint SpriteTextures::texture(const std::string& name) {
    if (name.empty()) return 0;
    // upload reads width * height * 4 bytes, so a picture whose buffer has another size is passed
    // over and the name falls through to the file.
    if (auto picture = textures::find(name);
        picture && picture->width > 0 &&
        picture->rgba.size() == static_cast<std::size_t>(picture->width) * picture->height * 4)
        return runtimeTexture(name, picture);
    if (auto it = runtime_.find(name); it != runtime_.end()) {
        // The game let go of that picture.
        if (it->second.id) {
            glDeleteTextures(1, &it->second.id);
            opaque_.erase(it->second.id);
        }
        runtime_.erase(it);
    }
    // A stored 0 counts as found, so a missing or unreadable file is tried once, not on every
    // draw.
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    GLuint id = 0;
    // Names come from scene files: keep them inside the sprites folder.
    const std::filesystem::path rel(name + ".png");
    bool inside = !rel.is_absolute();
    // Any ".." part rules the name out, even one such as "a/../b" that would end up inside the
    // folder.
    for (const auto& part : rel)
        if (part == "..") inside = false;
    const std::filesystem::path file = folder_ / rel;
    std::error_code ec;
    if (inside && std::filesystem::is_regular_file(file, ec)) {
        int w = 0, h = 0, channels = 0;
        // The last argument makes stb_image expand every format to four channels, the layout
        // upload expects.
        unsigned char* pixels = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
        if (pixels) {
            id = upload(w, h, pixels);
            stbi_image_free(pixels);
            sprites::setSize(name, {static_cast<float>(w), static_cast<float>(h)});
        } else {
            log::warning(log::line("sprite picture not readable: ", file.string()));
        }
    }
    textures_[name] = id;
    return id;
}

Color colorForSpriteName(const std::string& name) {
    std::uint32_t h = 2166136261u;
    // Unsigned arithmetic wraps by definition, and reading bytes as unsigned char keeps names
    // beyond ASCII the same whether or not char is signed.
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    // Separate parts of the hash give a hue in 0..6, a saturation of 0.45 to 0.64 and a value of
    // 0.72 to 0.89. A remainder of 90 gives hue 1.5, hence case 1 with x at half of c.
    const float hue = static_cast<float>(h % 360u) / 60.0f;
    const float s = 0.45f + static_cast<float>((h >> 9) % 20u) / 100.0f;
    const float v = 0.72f + static_cast<float>((h >> 17) % 18u) / 100.0f;
    const float c = v * s;
    const float x = c * (1 - std::fabs(std::fmod(hue, 2.0f) - 1));
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(hue)) {
        case 0:
            r = c, g = x;
            break;
        case 1:
            r = x, g = c;
            break;
        case 2:
            g = c, b = x;
            break;
        case 3:
            g = x, b = c;
            break;
        case 4:
            r = x, b = c;
            break;
        default:
            r = c, b = x;
            break;
    }
    const float m = v - c;
    return {r + m, g + m, b + m, 1};
}

}  // namespace canopy::desktop
