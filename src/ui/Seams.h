#pragma once
// What the HUD asks of the levels above it, each defined in progression/Seams.cpp. Each one does
// nothing (or answers false) when the scene has no level manager.
namespace canopy {

// The level manager's start values, then its level bar.
void startLevels();
// The quotas of `level`: grams to harvest and customers to serve.
bool levelQuotas(int level, int& grams, int& customers);

}  // namespace canopy
