#pragma once
// The driver's "ads" command: the ad state as one line, and the simulated network's settings
// changed mid-run (docs/sim.md).
#include <string>

#include "game/script_line.h"
#include "game/sim_access.h"

namespace canopy {
class GameHost;
}

namespace canopy::sim {

Outcome adsCommand(GameHost& host, const ScriptLine& line);
// What is wrong with the line's form or values, "" when nothing: checked with the rest of the
// script before the game starts, and again when it runs.
std::string adsCheck(const ScriptLine& line);
// The command's forms, "ads state | ads fill ... | ads close".
const char* adsUsage();

}  // namespace canopy::sim
