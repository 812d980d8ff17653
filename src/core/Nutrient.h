#pragma once
// A nutrient kind; SpeedBoost scales growth (and the water it drinks).
#include <string>

#include "platform/reflect.h"

namespace canopy {

struct Nutrient {
    std::string Name;
    float SpeedBoost = 1;

    static void describe(Fields<Nutrient>& f) {
        f.field("Name", &Nutrient::Name).field("SpeedBoost", &Nutrient::SpeedBoost);
    }
};

}  // namespace canopy
