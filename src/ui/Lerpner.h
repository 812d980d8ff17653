#pragma once
// A drop-in move: the object appears 2 units above its end point and settles onto it, or, when
// repeatable, swings between its start and end point for ever.
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/reflect.h"

namespace canopy {

class Lerpner : public Component {
  public:
    Ref<GameObject> startPos, endPos;
    bool repeatable = false;
    float speed = 1;
    float duration = 0;
    float startTime = 0;
    float totalDistance = 0;
    Ref<GameObject> panelInShop;

    static void describe(Fields<Lerpner>& f) {
        f.field("startPos", &Lerpner::startPos)
            .field("endPos", &Lerpner::endPos)
            .field("repeatable", &Lerpner::repeatable)
            .field("speed", &Lerpner::speed)
            .field("duration", &Lerpner::duration)
            .field("startTime", &Lerpner::startTime)
            .field("totalDistance", &Lerpner::totalDistance)
            .field("panelInShop", &Lerpner::panelInShop);
    }

  protected:
    void start() override;
    void update() override;

  private:
    Vec3 startPoint_{0, 0, 0};
};

}  // namespace canopy
