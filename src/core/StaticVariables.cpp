#include "core/StaticVariables.h"

#include <algorithm>
#include <string>

#include "core/StoredKeys.h"
#include "platform/kv_store.h"

namespace canopy {

namespace {
std::string bottleKey(int index) {
    return keyWithNumber(keys::BottlePrefix, index);
}
}  // namespace

float StaticVariables::GetWaterStock(int index) {
    return kvStore().getFloat(bottleKey(index), 0.0f);
}

void StaticVariables::AddRemoveWater(int index, float Amount) {
    // A pour never takes more than the bottles hold: a negative stock would hide the water
    // held in the other bottle sizes from the total.
    kvStore().setFloat(bottleKey(index), std::max(0.0f, GetWaterStock(index) + Amount));
}

void StaticVariables::EmptyWaterBottles() {
    for (int i = 0; i < 4; ++i) kvStore().setFloat(bottleKey(i), 0.0f);
}

float StaticVariables::TotalWaterAmount() {
    float total = 0;
    for (int i = 0; i < waterKinds; ++i) total += GetWaterStock(i);
    return total;
}

int StaticVariables::AvailableWaterStock() {
    for (int i = waterKinds - 1; i >= 0; --i)
        if (GetWaterStock(i) > 0) return i;
    return 0;
}

}  // namespace canopy
