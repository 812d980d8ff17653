#include "platform/device.h"

#include <atomic>

namespace canopy {
namespace {
// Atomic: a back-key or service callback may ask from another thread.
std::atomic<bool> quitFlag{false};
}  // namespace

DeviceInfo& device() {
    static DeviceInfo info;
    return info;
}

void requestQuit() {
    quitFlag = true;
}
bool quitRequested() {
    return quitFlag;
}
void clearQuitRequest() {
    quitFlag = false;
}

}  // namespace canopy
