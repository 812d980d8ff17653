#pragma once
// On very wide screens (2:1 and wider) doubles the top padding of the grid on its object.
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/reflect.h"

namespace canopy {

class GridPaddingChecker : public Component {
  public:
    Ref<GameObject> TutorialHand;

    static void describe(Fields<GridPaddingChecker>& f) {
        f.field("TutorialHand", &GridPaddingChecker::TutorialHand);
    }

  protected:
    void start() override;
};

}  // namespace canopy
