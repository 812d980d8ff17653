/*
 * Maps sprite names to shared textures. put hands the pixel size to the sprites code and then
 * stores the texture, so size and picture of a name change together, while a null texture takes
 * the name out instead. Sprite::whole registers through put, and releaseUnused sweeps the map by
 * reference count.
 */
#include "platform/texture.h"

#include <map>

#include "platform/engine_local.h"
#include "platform/ui/sprites.h"

namespace canopy {

namespace {
std::map<std::string, std::shared_ptr<const Texture>>& table() {
    static EngineLocal<std::map<std::string, std::shared_ptr<const Texture>>> t;
    return t;
}
}  // namespace

Sprite Sprite::whole(std::string name, std::shared_ptr<const Texture> texture, Vec2 pivot,
                     float pixelsPerUnit) {
    Sprite s;
    s.name = std::move(name);
    if (texture) {
        s.width = texture->width;
        s.height = texture->height;
        // Must come before the move below empties the parameter. With a null texture nothing is
        // registered, and the sprite stays 0 by 0.
        textures::put(s.name, texture);
    }
    s.texture = std::move(texture);
    s.pivot = pivot;
    s.pixelsPerUnit = pixelsPerUnit;
    return s;
}

namespace textures {

void put(const std::string& name, std::shared_ptr<const Texture> texture) {
    if (!texture) {
        remove(name);
        return;
    }
    sprites::setSize(name,
                     {static_cast<float>(texture->width), static_cast<float>(texture->height)});
    table()[name] = std::move(texture);
}

std::shared_ptr<const Texture> find(const std::string& name) {
    auto it = table().find(name);
    return it == table().end() ? nullptr : it->second;
}

void remove(const std::string& name) {
    table().erase(name);
}

std::size_t releaseUnused() {
    // A count of 1 is the map's own reference; a Sprite still holding the texture makes it 2 and
    // keeps the entry.
    return std::erase_if(table(), [](const auto& entry) { return entry.second.use_count() == 1; });
}

std::size_t count() {
    return table().size();
}

}  // namespace textures
}  // namespace canopy
