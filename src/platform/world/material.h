#pragma once
// Shared materials by name. Every renderer naming a material shares the one instance, so setting
// "the seed material's colour" recolours everything drawn with it. Materials come into being
// (white, no emission) the first time a name is asked for.
#include <map>
#include <string>

#include "platform/math.h"

namespace canopy {

class Material {
  public:
    explicit Material(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    Color color = Color::white();
    Color emissionColor = Color::black();
    // How it is drawn, from the content's material table: a procedural pattern by name ("wood",
    // "concrete", "tiles", "fabric", "metal"; empty for a plain colour) repeating `patternScale`
    // times a metre, the surface's roughness (0 polished to 1 matt), and how far its glow pulses
    // (0 steady, 1 fading fully in and out once a second).
    std::string pattern;
    float patternScale = 1;
    float roughness = 0.7f;
    float glowPulse = 0;

    // Colour properties by shader name: "_Color" is `color`, "_EmissionColor" is
    // `emissionColor`; any other name is kept as given.
    void setColor(const std::string& property, Color c);
    Color getColor(const std::string& property) const;
    bool hasColor(const std::string& property) const;
    void setFloat(const std::string& property, float v) { floats_[property] = v; }
    float getFloat(const std::string& property) const;

    // The shared material of that name, made on first use (each engine has its own library).
    static Material& get(const std::string& name);
    // The shared material of that name if it exists.
    static Material* find(const std::string& name);

  private:
    std::string name_;
    std::map<std::string, Color> colors_;
    std::map<std::string, float> floats_;
};

}  // namespace canopy
