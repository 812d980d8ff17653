/*
 * Clears the store by copying out the settings, deleting everything and writing the copies back.
 */
#include "core/ProgressWipe.h"

#include <vector>

#include "core/StoredKeys.h"
#include "platform/kv_store.h"

namespace canopy {

bool isSettingKey(std::string_view key) {
    return key.starts_with(kSettingsKeyPrefix) || key == keys::sounds || key == keys::BgMusic;
}

void wipeProgressKeepingSettings() {
    KeyValueStore& store = kvStore();
    std::vector<KeyValueStore::Entry> kept;
    // Must run before deleteAll, since the entries kept here are the only copy of the settings
    // while the store is empty.
    for (const KeyValueStore::Entry& e : store.all())
        if (isSettingKey(e.key)) kept.push_back(e);
    store.deleteAll();
    for (const KeyValueStore::Entry& e : kept) {
        if (e.isFloat)
            store.setFloat(e.key, e.f);
        else
            store.setInt(e.key, e.i);
    }
}

}  // namespace canopy
