/*
 * Picks the camera to draw from, giving null when there are no cameras; among equal depths the
 * first one listed wins.
 */
#include "common/view_camera.h"

#include <algorithm>

#include "platform/world/camera.h"

namespace canopy {

Camera* viewCamera() {
    if (Camera* c = Camera::main()) return c;
    auto all = Camera::allCameras();
    if (all.empty()) return nullptr;
    return *std::min_element(all.begin(), all.end(),
                             [](Camera* a, Camera* b) { return a->depth < b->depth; });
}

}  // namespace canopy
