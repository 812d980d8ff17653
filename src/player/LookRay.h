#pragma once
// The player's look-ray: every frame a ray from the main camera decides whether the interaction
// button shows, which icon it carries and what a tap on it does.
#include <string>

#include "platform/handle.h"
#include "platform/math.h"
#include "platform/reflect.h"
#include "platform/singleton.h"

namespace canopy {

class Image;

class LookRay : public Singleton<LookRay> {
  public:
    bool castRay = true;
    float RayLength = 3;
    int layerMask = -1;
    Ref<GameObject> hitObject;
    Ref<Image> DummyPickUpBtn;

    // Resizes itemImage to the card's height, keeping its aspect ratio.
    static void FitImageOnCard(Vec2 Cardimage, Image& itemImage);

    static void describe(Fields<LookRay>& f);

  protected:
    void update() override;

  private:
    void look();
};

}  // namespace canopy
