#pragma once
// Keeps a world-space label turned away from the camera so that it reads the right way round.
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/reflect.h"

namespace canopy {

class Camera;

class TextInversion : public Component {
  public:
    Ref<Camera> cam;

    static void describe(Fields<TextInversion>& f) { f.field("cam", &TextInversion::cam); }

  protected:
    void update() override;
};

}  // namespace canopy
