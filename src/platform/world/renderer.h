#pragma once
// What mesh renderers and skinned-mesh renderers share: the primitive drawn, its materials and
// a per-renderer tint and glow. The drawn colour is the main material's colour times `color`.
// A disabled renderer is not drawn.
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/reflect.h"
#include "platform/world/material.h"

namespace canopy {

// The primitive a renderer draws, fitted to its object's transform (unit sizes; the plane is a
// 1 x 1 quad facing +y).
enum class MeshKind { Box = 0, Cylinder = 1, Sphere = 2, Capsule = 3, Plane = 4, None = 5 };

class Renderer : public Component {
  public:
    MeshKind mesh = MeshKind::Box;
    std::string
        model;  // a modelled mesh by name ("pot-rim", "bottle", ...) drawn instead of `mesh`
    bool castShadows = true;
    std::string material;                     // main shared material; empty: none
    std::vector<std::string> extraMaterials;  // laid over the main one (outlines, glows)
    Color color = Color::white();             // this renderer's own tint
    bool emission = false;
    Color emissionColor = Color::black();

    // The main shared material (made on first use), or null when none is named.
    Material* sharedMaterial() const {
        return material.empty() ? nullptr : &Material::get(material);
    }
    // Names of all materials, main first.
    std::vector<std::string> sharedMaterialNames() const;
    bool hasSharedMaterial(const std::string& name) const;
    void addSharedMaterial(const std::string& name) { extraMaterials.push_back(name); }
    // Removes every laid-over material of that name (the main one stays).
    void removeSharedMaterial(const std::string& name);
    Color displayColor() const;
    Color displayEmission() const;

  protected:
    template <class R>
    static void describeRenderer(Fields<R>& f) {
        f.field("mesh", static_cast<MeshKind R::*>(&Renderer::mesh))
            .field("model", static_cast<std::string R::*>(&Renderer::model))
            .field("castShadows", static_cast<bool R::*>(&Renderer::castShadows))
            .field("material", static_cast<std::string R::*>(&Renderer::material))
            .field("extraMaterials",
                   static_cast<std::vector<std::string> R::*>(&Renderer::extraMaterials))
            .field("color", static_cast<Color R::*>(&Renderer::color))
            .field("emission", static_cast<bool R::*>(&Renderer::emission))
            .field("emissionColor", static_cast<Color R::*>(&Renderer::emissionColor));
    }
};

}  // namespace canopy
