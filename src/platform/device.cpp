#include "platform/device.h"

#include "platform/engine_local.h"
#include "platform/services.h"

namespace canopy {
namespace {
// Asked for on the main thread (a quit button, the back key, the window closed).
EngineLocal<bool> quitFlag{false};
std::function<void()>& settingsScreen() {
    static EngineLocal<std::function<void()>> open;
    return open;
}
}  // namespace

DeviceInfo& device() {
    auto& info = Services::current().device;
    if (!info) info = std::make_unique<DeviceInfo>();
    return *info;
}

void requestQuit() {
    quitFlag = true;
}
bool quitRequested() {
    return *quitFlag;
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
