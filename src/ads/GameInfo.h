#pragma once
// A game of the more-games panel.
#include <string>

#include "platform/reflect.h"

namespace canopy {

struct GameInfo {
    std::string gamesName;
    std::string gamesSprites;  // sprite name of its picture
    std::string gamesLinks;    // its store page (https or a store link)

    static void describe(Fields<GameInfo>& f) {
        f.field("gamesName", &GameInfo::gamesName)
            .field("gamesSprites", &GameInfo::gamesSprites)
            .field("gamesLinks", &GameInfo::gamesLinks);
    }
};

}  // namespace canopy
