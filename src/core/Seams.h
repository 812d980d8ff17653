#pragma once
// Calls from the game core into subsystems that plug in behind them.
namespace canopy {
// Opens the market on tab `panelId`.
void openMarket(int panelId);
}  // namespace canopy
