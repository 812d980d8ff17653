/*
 * Stores colours and floats by property name and keeps one Material per name in a library of the
 * current engine. The two built-in colour names map to the public fields, so setting the field and
 * calling setColor() act on the same value, while other names go into a map. get() creates a
 * missing material; find() leaves the library unchanged.
 */
#include "platform/world/material.h"

#include <memory>

#include "platform/engine_local.h"

namespace canopy {
namespace {
// Each engine has its own library (held by shared_ptr, which EngineLocal can copy when empty).
std::map<std::string, std::shared_ptr<Material>>& library() {
    static EngineLocal<std::map<std::string, std::shared_ptr<Material>>> materials;
    return materials;
}
}  // namespace

void Material::setColor(const std::string& property, Color c) {
    if (property == "_Color")
        color = c;
    else if (property == "_EmissionColor")
        emissionColor = c;
    else
        colors_[property] = c;
}

Color Material::getColor(const std::string& property) const {
    if (property == "_Color") return color;
    if (property == "_EmissionColor") return emissionColor;
    auto it = colors_.find(property);
    // An unset property reads as black, just like one set to black; hasColor() tells the two
    // apart.
    return it == colors_.end() ? Color::black() : it->second;
}

bool Material::hasColor(const std::string& property) const {
    return property == "_Color" || property == "_EmissionColor" || colors_.count(property) > 0;
}

float Material::getFloat(const std::string& property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}

Material& Material::get(const std::string& name) {
    auto& slot = library()[name];
    // Indexing the map has inserted an empty pointer for a new name, which must be filled before
    // it is dereferenced.
    if (!slot) slot = std::make_unique<Material>(name);
    return *slot;
}

Material* Material::find(const std::string& name) {
    auto it = library().find(name);
    return it == library().end() ? nullptr : it->second.get();
}

}  // namespace canopy
