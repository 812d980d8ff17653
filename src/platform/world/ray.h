#pragma once
// A half-line in world space: camera rays and look rays.
#include "platform/math.h"

namespace canopy {

struct Ray {
    Vec3 origin{0, 0, 0};
    Vec3 direction{0, 0, 1};  // normalised by whoever builds it
    Vec3 pointAt(float distance) const { return origin + direction * distance; }
};

}  // namespace canopy
