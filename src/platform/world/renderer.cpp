/*
 * Manages a renderer's material names and works out its drawn colour and glow.
 */
#include "platform/world/renderer.h"

#include <algorithm>

namespace canopy {

std::vector<std::string> Renderer::sharedMaterialNames() const {
    std::vector<std::string> out;
    if (!material.empty()) out.push_back(material);
    out.insert(out.end(), extraMaterials.begin(), extraMaterials.end());
    return out;
}

bool Renderer::hasSharedMaterial(const std::string& name) const {
    return material == name ||
           std::find(extraMaterials.begin(), extraMaterials.end(), name) != extraMaterials.end();
}

void Renderer::removeSharedMaterial(const std::string& name) {
    // Erases all equal entries: removing "a" from a, b, a leaves b.
    std::erase(extraMaterials, name);
}

Color Renderer::displayColor() const {
    Color base = sharedMaterial() ? sharedMaterial()->color : Color::white();
    // Multiplied per channel, alpha included: a material red of 0.8 under a tint of 0.5 draws 0.4.
    return {base.r * color.r, base.g * color.g, base.b * color.b, base.a * color.a};
}

Color Renderer::displayEmission() const {
    // The renderer's own glow replaces the material's rather than adding to it, even when it is
    // black.
    if (emission) return emissionColor;
    return sharedMaterial() ? sharedMaterial()->emissionColor : Color::black();
}

}  // namespace canopy
