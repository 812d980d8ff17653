/*
 * Keeps an item's quantity in the key-value store under MyPrefName, with myQuantity as a copy that
 * UpdateMyPrefData refreshes.
 */
#include "core/LoadedItems.h"

#include "core/GameController.h"
#include "platform/kv_store.h"
#include "platform/ui/text.h"

namespace canopy {

void LoadedItems::UpdateMyPrefData(int amountToadd, bool animateText) {
    if (!animateText) {
        kvStore().setInt(MyPrefName, GetMyPrefData() + amountToadd);
        // Reads the sum back so that the copy matches the store: with 5 stored and 3 to add, both
        // end at 8.
        myQuantity = GetMyPrefData();
        return;
    }
    myQuantity = GetMyPrefData();
    if (GameController* gm = GameController::Instance())
        gm->TextAnimation(itemDisplayField.get(), myQuantity, myQuantity, PreName);
}

// A key not yet written counts as 0, so a first addition of 3 stores 3.
int LoadedItems::GetMyPrefData() const {
    return kvStore().getInt(MyPrefName, 0);
}

// myQuantity is not listed, since its value comes from the store.
void LoadedItems::describe(Fields<LoadedItems>& f) {
    f.field("itemName", &LoadedItems::itemName)
        .field("fairPrice", &LoadedItems::fairPrice)
        .field("ActualCost", &LoadedItems::ActualCost)
        .field("DefaultCost", &LoadedItems::DefaultCost)
        .field("itemImage", &LoadedItems::itemImage)
        .field("MyPrefName", &LoadedItems::MyPrefName)
        .field("TotalTreeInGame", &LoadedItems::TotalTreeInGame)
        .field("itemDisplayField", &LoadedItems::itemDisplayField)
        .field("NameInImage", &LoadedItems::NameInImage)
        .field("itemUnlockSprite", &LoadedItems::itemUnlockSprite)
        .field("BudIcon", &LoadedItems::BudIcon)
        .field("BudIconSmall", &LoadedItems::BudIconSmall)
        .field("SeedColor", &LoadedItems::SeedColor);
}

}  // namespace canopy
