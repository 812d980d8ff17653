#pragma once
// Calls from the game core into subsystems that plug in behind them (each defined in the
// subsystem's folder: openMarket in market/Seams.cpp).
namespace canopy {
// Opens the market on tab `panelId`.
void openMarket(int panelId);
}  // namespace canopy
