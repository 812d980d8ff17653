#pragma once
// A fly-in group of currency or grams icons: its children (MoveSimpleUIElement) fly from a start
// point to the HUD counter; the first to arrive hides the group.
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/reflect.h"

namespace canopy {

class cashAndGold : public Component {
  public:
    std::vector<std::string> alltypeOfSprite;
    std::vector<Ref<GameObject>> objects;  // start points
    int currentSprite = 0;                 // the start point in use
    Ref<GameObject> target;
    Ref<GameObject> Points;

    // The start point in use, or none.
    GameObject* currentStartPoint() const;

    static void describe(Fields<cashAndGold>& f) {
        f.field("alltypeOfSprite", &cashAndGold::alltypeOfSprite)
            .field("objects", &cashAndGold::objects)
            .field("currentSprite", &cashAndGold::currentSprite)
            .field("target", &cashAndGold::target)
            .field("Points", &cashAndGold::Points);
    }

  protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace canopy
