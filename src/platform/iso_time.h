#pragma once
// UTC times as ISO-8601 text with milliseconds, "2027-01-01T00:00:00.000Z": the form the game
// stores (exit times) and records (analytics event times).
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace canopy {

using UtcMillis = std::chrono::sys_time<std::chrono::milliseconds>;

// "YYYY-MM-DDTHH:MM:SS.mmmZ", proleptic Gregorian calendar.
std::string isoUtcText(UtcMillis time);

// Seconds since the epoch of a UTC calendar date and time of day; nothing when the date does not
// exist (30 February) or a part is out of range (hour 24, minute 60, second 60).
std::optional<std::chrono::sys_seconds> utcSeconds(int year, unsigned month, unsigned day,
                                                   unsigned hour, unsigned minute, unsigned second);

}  // namespace canopy
