/*
 * Pairs an accessory's descriptive data with a stock count that is kept outside the struct and
 * looked up by Name, so changing Name points the item at a different count.
 */
#pragma once
// One smoking accessory; entry 0 of GameController::AccessoryItems is the rolling papers joints
// use.
#include <string>

#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/reflect.h"

namespace canopy {

struct AccessoryItem {
    std::string Name;
    Ref<GameObject> Model;
    int Price = 0;
    std::string itemImage;
    Vec2 PriceRange{0, 0};
    int PurchaseQuantity = 0;
    std::string CustomerImage;

    // Pieces in stock, under "AccessoryItem" + Name.
    int Quantity() const;
    void setQuantity(int value);
    // Adds one pack to the stock: with 3 held and a PurchaseQuantity of 5, it sets 8. Price plays
    // no part here.
    void Purchase() { setQuantity(Quantity() + PurchaseQuantity); }

    static void describe(Fields<AccessoryItem>& f) {
        f.field("Name", &AccessoryItem::Name)
            .field("Model", &AccessoryItem::Model)
            .field("Price", &AccessoryItem::Price)
            .field("itemImage", &AccessoryItem::itemImage)
            .field("PriceRange", &AccessoryItem::PriceRange)
            .field("PurchaseQuantity", &AccessoryItem::PurchaseQuantity)
            .field("CustomerImage", &AccessoryItem::CustomerImage);
    }
};

}  // namespace canopy
