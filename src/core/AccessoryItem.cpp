/*
 * Keeps an accessory's stock in the key-value store under its name; an item never stored counts as
 * zero.
 */
#include "core/AccessoryItem.h"

#include "core/StoredKeys.h"
#include "platform/kv_store.h"

namespace canopy {

int AccessoryItem::Quantity() const {
    return kvStore().getInt(keyWithName(keys::AccessoryItemPrefix, Name), 0);
}
void AccessoryItem::setQuantity(int value) {
    kvStore().setInt(keyWithName(keys::AccessoryItemPrefix, Name), value);
}

}  // namespace canopy
