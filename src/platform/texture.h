#pragma once
// Pictures made at run time (downloaded or decoded images) and sprites cut from them. A texture
// registered here under a sprite name is what a UI image of that name shows, ahead of the
// content folder's pictures; the registry lets go of textures nothing else holds any more.
// Main thread only.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math.h"

namespace canopy {

struct Texture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // 4 bytes a pixel, rows from the top
};

// A rectangle of a texture with a pivot, as an image shows it.
struct Sprite {
    std::string name;  // the sprite name UI images refer to
    std::shared_ptr<const Texture> texture;
    int x = 0, y = 0, width = 0, height = 0;
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;

    bool valid() const { return texture != nullptr && width > 0 && height > 0; }
    // The whole texture, registered under `name` so images of that name show it.
    static Sprite whole(std::string name, std::shared_ptr<const Texture> texture,
                        Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100);
};

namespace textures {

// Registers (or replaces) the texture of a sprite name; its pixel size becomes the sprite's
// native size.
void put(const std::string& name, std::shared_ptr<const Texture> texture);
// The registered texture, or null.
std::shared_ptr<const Texture> find(const std::string& name);
void remove(const std::string& name);
// Lets go of every texture only the registry still holds; returns how many went.
std::size_t releaseUnused();
std::size_t count();

}  // namespace textures
}  // namespace canopy
