#pragma once
// Copies of the player's files that the game kept aside in this run: a store or a list it could
// not read, records it could not place, a room it would otherwise have started over. Whoever
// keeps a copy notes it here, and the HUD tells the player once what was kept and where.
// Main thread.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace canopy::keptaside {

// A copy now at `copy` (a path in the data folder).
void noteCopy(const std::filesystem::path& copy);
// The copies the player has not been told of, in the order they were kept.
std::vector<std::filesystem::path> untold();
// The player has been told of every copy noted so far.
void markTold();
// Counts every copy noted, so a display can look again only when it moves.
std::uint64_t version();

// The first free "<path>.<tag>-<n>" (n from 1, after the highest one there), so no copy kept
// earlier is ever replaced.
std::filesystem::path nextNumbered(const std::filesystem::path& path, std::string_view tag);
// Keeps `text` (the content of `path`) as its next numbered copy, unless a copy of `path` with
// the same tag holds that text already, and notes a new one. The copy's path, or empty (logged
// by the write) when it could not be written.
std::filesystem::path keepText(const std::filesystem::path& path, std::string_view tag,
                               std::string_view text);

}  // namespace canopy::keptaside
