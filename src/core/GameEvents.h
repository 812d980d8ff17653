#pragma once
// Analytics events of the game: names composed here, sent through the analytics manager.
#include <string>

namespace canopy::events {

// The level number players see on the HUD: the stored zero-based level plus one.
int hudLevel();
// "…Level_{0}…" with the HUD level.
std::string withLevel(const std::string& pattern);
// "{0}" replaced by `number`.
std::string withNumber(const std::string& pattern, int number);
void log(const std::string& name);
void log(const std::string& name, const std::string& parameter);

}  // namespace canopy::events
