#include "core/AccessoryItem.h"

#include "platform/kv_store.h"

namespace canopy {

int AccessoryItem::Quantity() const {
    return kvStore().getInt("AccessoryItem" + Name, 0);
}
void AccessoryItem::setQuantity(int value) {
    kvStore().setInt("AccessoryItem" + Name, value);
}

}  // namespace canopy
