#pragma once
// A fly-in group of currency or grams icons: its children (MoveSimpleUIElement) fly from a start
// point to the HUD counter; the first to arrive hides the group.
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/reflect.h"

namespace canopy {

class CashAndGold : public Component {
  public:
    std::vector<std::string> alltypeOfSprite;
    std::vector<Ref<GameObject>> objects;  // start points
    int currentSprite = 0;                 // the start point in use
    Ref<GameObject> target;
    Ref<GameObject> Points;

    // The start point in use, or none.
    GameObject* currentStartPoint() const;

    static void describe(Fields<CashAndGold>& f) {
        f.field("alltypeOfSprite", &CashAndGold::alltypeOfSprite)
            .field("objects", &CashAndGold::objects)
            .field("currentSprite", &CashAndGold::currentSprite)
            .field("target", &CashAndGold::target)
            .field("Points", &CashAndGold::Points);
    }

  protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace canopy
