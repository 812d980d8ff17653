#pragma once
// Native pixel sizes of sprites by name, filled by whoever loads them (the desktop client from
// its textures, the content loader, downloaded images), read by Image::setNativeSize.
#include <optional>
#include <string>

#include "platform/math.h"

namespace canopy::sprites {

void setSize(const std::string& name, Vec2 size);
std::optional<Vec2> size(const std::string& name);

}  // namespace canopy::sprites
