#pragma once
// Calls from the game core into subsystems that plug in behind them (each defined in the
// subsystem's folder: openMarket in market/Seams.cpp).
namespace canopy {
// Opens the market on tab `panelId`.
void openMarket(int panelId);
// The market brought up for a missing accessory: every card highlight off, the accessory card
// at `accessoryIndex` highlighted and the strip scrolled to the accessory section.
void pointMarketAtAccessory(int accessoryIndex);
// The upgrade shop in place of the market; the market comes back when the shop closes if it
// was open.
void openUpgradeShop();
}  // namespace canopy
