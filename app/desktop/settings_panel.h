#pragma once
// The settings screen of the desktop client, drawn with Dear ImGui over the game in the game's
// colours: sound, display, mouse and the key bindings. Every change applies at once and is
// stored; a binding waits for the next key or mouse button (Esc cancels the wait).
#include <SDL.h>
#include <imgui.h>

#include <functional>
#include <optional>

#include "desktop/settings.h"

namespace canopy::desktop {

class SettingsPanel {
  public:
    // `changed` runs after every change, with the settings as they now are.
    explicit SettingsPanel(std::function<void(const DesktopSettings&)> changed)
        : changed_(std::move(changed)) {}

    bool isOpen() const { return open_; }
    void open(const DesktopSettings& current);
    void close() { open_ = false, waitingFor_.reset(); }
    // A key or mouse button while a binding waits for one: taken (true), or not waiting.
    bool takeBinding(const SDL_Event& event);
    bool waitingForBinding() const { return waitingFor_.has_value(); }
    // Draws the panel in ImGui's current frame (only while open).
    // The window's dimming goes into `under`, the list drawn just below ImGui's windows.
    void draw(float pointsWide, float pointsHigh, ImDrawList& under);

  private:
    void apply();

    std::function<void(const DesktopSettings&)> changed_;
    DesktopSettings settings_;
    bool open_ = false;
    std::optional<Action> waitingFor_;
};

}  // namespace canopy::desktop
