#pragma once
// A picture by sprite name, with a tint and, for bars, a fill amount that always reads within
// 0..1 (a fill pushed past either end saturates). Scene files name the image type "imageType",
// since "type" names the component.
#include <string>

#include "platform/reflect.h"
#include "platform/ui/graphic.h"

namespace canopy {

class Image : public Graphic {
  public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    std::string sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const { return clamp01(fillAmount_); }
    void setFillAmount(float f) { fillAmount_ = clamp01(f); }
    // Sizes the rectangle to the sprite's pixel size; false (and no change) when it is unknown.
    bool setNativeSize();

    void SetFillAmount(float f) { setFillAmount(f); }
    void SetSprite(std::string name) { sprite = std::move(name); }

    static void describe(Fields<Image>& f) {
        f.field("sprite", &Image::sprite)
            .field("color", &Image::color)
            .field("imageType", &Image::type)
            .field("fillMethod", &Image::fillMethod)
            .field("fillOrigin", &Image::fillOrigin)
            .field("fillClockwise", &Image::fillClockwise)
            .field("fillAmount", &Image::fillAmount_)
            .field("preserveAspect", &Image::preserveAspect)
            .field("raycastTarget", &Image::raycastTarget)
            .op("SetFillAmount", &Image::SetFillAmount)
            .op("SetSprite", &Image::SetSprite)
            .op("SetNativeSize", &Image::SetNativeSize);
    }

  private:
    void SetNativeSize() { setNativeSize(); }
    float fillAmount_ = 1;
};

}  // namespace canopy
