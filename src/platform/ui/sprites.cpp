#include "platform/ui/sprites.h"

#include <map>

namespace canopy::sprites {

namespace {
std::map<std::string, Vec2>& table() {
    static std::map<std::string, Vec2> t;
    return t;
}
}  // namespace

void setSize(const std::string& name, Vec2 s) {
    table()[name] = s;
}

std::optional<Vec2> size(const std::string& name) {
    auto it = table().find(name);
    if (it == table().end()) return std::nullopt;
    return it->second;
}

void clear() {
    table().clear();
}

}  // namespace canopy::sprites
