#pragma once
// What the desktop client tells the player when the game refuses to start: a message box's title
// and text in plain words, with what to do about it. Nothing for a good start, and nothing for a
// run with nobody at the window (a script, a screenshot), which a box would only stall.
#include <filesystem>
#include <optional>
#include <string>

#include "game/game_host.h"

namespace canopy::desktop {

struct StartMessage {
    std::string title;
    std::string text;
};

std::optional<StartMessage> startMessage(StartProblem problem,
                                         const std::filesystem::path& dataFolder,
                                         bool playerAtWindow);

}  // namespace canopy::desktop
