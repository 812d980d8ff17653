#pragma once
// What the game asks of the device: screen, memory, network, platform, and the request to quit.
// Front ends fill DeviceInfo at start and keep it current (e.g. on a window resize).
#include <functional>
#include <string>

namespace canopy {

struct DeviceInfo {
    int screenWidth = 1280, screenHeight = 720;
    int memoryMb = 4096;
    bool networkReachable = true;
    std::string platform = "desktop";
    std::string productName = "Canopy";
};

DeviceInfo& device();

// The game asks to quit; the front end ends the frame loop when it sees the request.
void requestQuit();
bool quitRequested();
void clearQuitRequest();

// The front end's settings screen (the desktop client's), opened by the game's settings
// buttons. Without one (headless runs, a build without settings) opening does nothing.
void setSettingsScreen(std::function<void()> open);
bool hasSettingsScreen();
void openSettingsScreen();

}  // namespace canopy
