#pragma once
// The numbers of growing a plant, apart from the scene so they can be checked on their own:
// bottle kinds, growth and drain rates, catch-up, labels and the saved exit time.
#include <optional>
#include <string>
#include <string_view>

namespace canopy::growth {

// Litres a pour of bottle kind 0..3 takes from the stock.
float bottleLitres(int kind);
// Rise of the pot's water level for a pour of that kind; every pour rises 0.3 in the tutorial.
float bottleRise(int kind, bool tutorial);

struct Modifiers {
    float speedBoost = 1;  // the nutrient's factor, 1 without one
    bool co2 = false;
    bool airConditioner = false;
    bool fan = false;
};

// One growth step: share of full growth gained and water drained.
struct StepRates {
    float ratioToGrow = 0;
    float waterDrain = 0;
};
// Base rate r = B / (T x 60) per second, for growth time T minutes and B counted waterings.
float baseRate(float minutes, int waterings);
StepRates stepRates(float minutes, int waterings, const Modifiers& m);

// Catch-up after time away: the whole seconds of growth the water left can feed, at most `away`.
float catchUpSeconds(float waterLevel, float minutes, int waterings, float speedBoost, float away);

// The pot's time-left label: "59 Sec", "1 Min", "2 Min", "0 Sec" below zero.
std::string timeLeftLabel(float secondsLeft);
// Which label the value shows, cheaply: values of one step have the same label, so the label is
// formatted again only when the step changes. None for values that are not finite.
std::optional<long long> timeLeftStep(float secondsLeft);
// The strain's growth-duration label: minutes component ":" seconds as two digits (75 -> "15:00").
std::string durationLabel(float minutes);

// The exit time as saved: UTC, "2027-01-01T00:00:00.000Z", from seconds since the Unix epoch.
std::string formatExitTime(double epochSeconds);
// Seconds since the epoch from a saved exit time: the UTC form above, or the older general
// date-and-time text "1/31/2027 1:05:09 PM" (24-hour "31/01/2027 13:05:09" is not guessed).
std::optional<double> parseExitTime(std::string_view text);

}  // namespace canopy::growth
