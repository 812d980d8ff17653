#pragma once
// What the market asks of the grow room, defined in growroom/Seams.cpp.
namespace canopy {

// The scene has the pot picker (PotTypes).
bool potPickerPresent();

}  // namespace canopy
