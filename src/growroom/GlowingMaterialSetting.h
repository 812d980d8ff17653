#pragma once
// An outline that can be laid over a piece (the pot shell pieces in the tutorial): the outline
// material of the main camera's outline animation, added to or removed from the piece's renderer.
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/reflect.h"

namespace canopy {

class Renderer;

// On the main camera: the outline material the pieces use.
class OutlineAnimation : public Component {
  public:
    std::string GlowMaterial = "GlowShader";
    static void describe(Fields<OutlineAnimation>& f) {
        f.field("GlowMaterial", &OutlineAnimation::GlowMaterial);
    }
};

class GlowingMaterialSetting : public Component {
  public:
    std::string _Glow;
    std::vector<Ref<Renderer>> all_Renders;
    bool GlowOnEnable = true;

    void Add_Glowing();
    void Remove_Glowing();
    // The piece carries the outline now.
    bool glowing() const;

    static void describe(Fields<GlowingMaterialSetting>& f) {
        f.field("_Glow", &GlowingMaterialSetting::_Glow)
            .field("GlowOnEnable", &GlowingMaterialSetting::GlowOnEnable)
            .op("Add_Glowing", &GlowingMaterialSetting::Add_Glowing)
            .op("Remove_Glowing", &GlowingMaterialSetting::Remove_Glowing);
    }

  protected:
    void awake() override;
    void onEnable() override;

  private:
    Ref<OutlineAnimation> outline_;
};

// Adds or removes the outline on every child of `parent` that can carry one.
void setGlowOnChildren(GameObject* parent, bool on);

}  // namespace canopy
