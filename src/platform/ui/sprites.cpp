/*
 * Keeps one size per sprite name in a map, where a later setSize replaces the earlier entry.
 */
#include "platform/ui/sprites.h"

#include <map>

#include "platform/engine_local.h"

namespace canopy::sprites {

namespace {
std::map<std::string, Vec2>& table() {
    static EngineLocal<std::map<std::string, Vec2>> t;
    return t;
}
}  // namespace

void setSize(const std::string& name, Vec2 s) {
    table()[name] = s;
}

std::optional<Vec2> size(const std::string& name) {
    // Uses find because operator[] would add a zero size for an unknown name.
    auto it = table().find(name);
    if (it == table().end()) return std::nullopt;
    return it->second;
}

}  // namespace canopy::sprites
