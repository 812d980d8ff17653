#pragma once
// A picture with the stored count it shows (seed and nutrient panels).
#include <string>

#include "platform/kv_store.h"
#include "platform/reflect.h"

namespace canopy {

struct SpriteWithPrefId {
    std::string sprite;
    std::string id;

    int getMyCount() const { return kvStore().getInt(id, 0); }

    static void describe(Fields<SpriteWithPrefId>& f) {
        f.field("sprite", &SpriteWithPrefId::sprite).field("id", &SpriteWithPrefId::id);
    }
};

}  // namespace canopy
