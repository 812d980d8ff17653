#pragma once
// One sellable strain. Its index in GameController::BMItems1 is the strain id everywhere.
#include <string>

#include "platform/handle.h"
#include "platform/math.h"
#include "platform/reflect.h"
#include "platform/task.h"

namespace canopy {

class Text;

struct LoadedItems {
    std::string itemName;
    float fairPrice = 0;
    float ActualCost = 0;
    float DefaultCost = 0;
    std::string itemImage;
    std::string MyPrefName;
    int TotalTreeInGame = 0;
    Ref<Text> itemDisplayField;
    std::string NameInImage;
    std::string itemUnlockSprite;
    std::string BudIcon;
    std::string BudIconSmall;
    int myQuantity = 0;
    TaskHandle PreName;
    Color SeedColor{1, 1, 1, 1};

    // false: adds to the stored stock. true: leaves the store alone and redraws the stock text.
    void UpdateMyPrefData(int amountToadd, bool animateText);
    int GetMyPrefData() const;

    static void describe(Fields<LoadedItems>& f);
};

}  // namespace canopy
