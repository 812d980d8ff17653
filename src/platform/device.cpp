#include "platform/device.h"

#include <atomic>

namespace canopy {
namespace {
// Atomic: a back-key or service callback may ask from another thread.
std::atomic<bool> quitFlag{false};
std::function<void()>& settingsScreen() {
    static std::function<void()> open;
    return open;
}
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

void setSettingsScreen(std::function<void()> open) {
    settingsScreen() = std::move(open);
}
bool hasSettingsScreen() {
    return static_cast<bool>(settingsScreen());
}
void openSettingsScreen() {
    if (auto& open = settingsScreen()) open();
}

}  // namespace canopy
