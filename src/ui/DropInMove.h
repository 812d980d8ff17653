#pragma once
// A drop-in move: the object appears 2 units above its end point and settles onto it, or, when
// repeatable, swings between its start and end point for ever.
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/reflect.h"

namespace canopy {

class DropInMove : public Component {
  public:
    Ref<GameObject> startPos, endPos;
    bool repeatable = false;
    float speed = 1;
    float duration = 0;
    float startTime = 0;
    float totalDistance = 0;
    Ref<GameObject> panelInShop;

    static void describe(Fields<DropInMove>& f) {
        f.field("startPos", &DropInMove::startPos)
            .field("endPos", &DropInMove::endPos)
            .field("repeatable", &DropInMove::repeatable)
            .field("speed", &DropInMove::speed)
            .field("duration", &DropInMove::duration)
            .field("startTime", &DropInMove::startTime)
            .field("totalDistance", &DropInMove::totalDistance)
            .field("panelInShop", &DropInMove::panelInShop);
    }

  protected:
    void start() override;
    void update() override;

  private:
    Vec3 startPoint_{0, 0, 0};
};

}  // namespace canopy
