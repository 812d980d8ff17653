#pragma once
// The house ad ready to show: an entry of the document with its banner.
#include <string>

#include "platform/texture.h"

namespace canopy {

struct Ad {
    std::string id;
    std::string name;
    Sprite image;  // the whole banner, pivot at the centre, 100 pixels per unit
    std::string value;
    std::string desc;
};

}  // namespace canopy
