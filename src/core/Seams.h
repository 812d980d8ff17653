#pragma once
// Calls from the game core into subsystems that plug in behind them.
namespace canopy {
// Asks the store-review service for a review prompt.
void requestStoreReview();
// Opens the market on tab `panelId`.
void openMarket(int panelId);
}  // namespace canopy
