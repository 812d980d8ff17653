#include "growroom/GrowthMath.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/format.h"
#include "platform/iso_time.h"

namespace canopy::growth {

float bottleLitres(int kind) {
    switch (kind) {
        case 3:
            return 2.0f;
        case 2:
            return 1.0f;
        default:
            return 0.5f;
    }
}

float bottleRise(int kind, bool tutorial) {
    if (tutorial) return 0.3f;
    switch (kind) {
        case 0:
            return 0.25f;
        case 1:
        case 2:
            return 0.5f;
        case 3:
            return 1.0f;
        default:
            return 0.25f;
    }
}

float baseRate(float minutes, int waterings) {
    // r = 1 / (T x 60 / B); a table without time or waterings grows nothing rather than forever.
    const float t = minutes * 60.0f;
    if (!(t > 0) || waterings <= 0) return 0;
    return 1.0f / (t / static_cast<float>(waterings));
}

StepRates stepRates(float minutes, int waterings, const Modifiers& m) {
    float r = baseRate(minutes, waterings);
    r *= m.speedBoost;
    StepRates s;
    s.ratioToGrow = waterings > 0 ? r / static_cast<float>(waterings) : 0;
    if (m.co2) s.ratioToGrow *= 1.1f;
    float w = r;
    if (m.airConditioner) w *= 0.8f;
    if (m.fan) w *= 0.9f;
    s.waterDrain = w * 0.25f;
    return s;
}

float catchUpSeconds(float waterLevel, float minutes, int waterings, float speedBoost, float away) {
    const float r = baseRate(minutes, waterings) * speedBoost;
    if (!(r > 0)) return 0;
    float c = waterLevel / (r * 0.25f);
    if (c > away) c = away;
    return c < 0 ? 0 : c;
}

std::string timeLeftLabel(float secondsLeft) {
    if (secondsLeft < 0) return "0 Sec";
    if (secondsLeft > 59) {
        const double minutes = fmt::roundHalfEven(static_cast<double>(secondsLeft) / 60.0);
        return std::to_string(static_cast<long long>(minutes)) + " Min";
    }
    return fmt::f0(secondsLeft) + " Sec";
}

std::optional<long long> timeLeftStep(float secondsLeft) {
    if (!std::isfinite(secondsLeft)) return std::nullopt;
    if (secondsLeft < 0) return -1;
    if (secondsLeft > 59)
        return 100 +
               static_cast<long long>(fmt::roundHalfEven(static_cast<double>(secondsLeft) / 60.0));
    // Whole seconds, half up: the label rounds the short decimal half up, and a float's short
    // decimal is at or past the half exactly when the float is.
    const float whole = std::floor(secondsLeft);
    return static_cast<long long>(whole) + (secondsLeft - whole >= 0.5f ? 1 : 0);
}

std::string durationLabel(float minutes) {
    // A time span of that many minutes, shown as its minutes component and its seconds: hours
    // fall away, as the runtime's span components do (75 minutes read 15:00).
    const double totalMs = std::round(static_cast<double>(minutes) * 60000.0);
    const long long totalSeconds = static_cast<long long>(totalMs / 1000.0);
    const int mins = static_cast<int>((totalSeconds / 60) % 60);
    const int secs = static_cast<int>(totalSeconds % 60);
    return std::to_string(mins) + ":" + fmt::pad2(secs);
}

namespace {

// Reads an unsigned number of 1..maxDigits digits at `pos`.
bool number(std::string_view s, size_t& pos, int maxDigits, long long& out) {
    int n = 0;
    out = 0;
    while (pos < s.size() && n < maxDigits && std::isdigit(static_cast<unsigned char>(s[pos]))) {
        out = out * 10 + (s[pos] - '0');
        ++pos;
        ++n;
    }
    return n > 0;
}

bool expect(std::string_view s, size_t& pos, char c) {
    if (pos < s.size() && s[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

std::optional<double> compose(long long y, long long mo, long long d, long long h, long long mi,
                              long long se, double frac) {
    // The readers take at most four digits a part, so every part fits.
    if (y < 1) return std::nullopt;
    const auto at =
        utcSeconds(static_cast<int>(y), static_cast<unsigned>(mo), static_cast<unsigned>(d),
                   static_cast<unsigned>(h), static_cast<unsigned>(mi), static_cast<unsigned>(se));
    if (!at) return std::nullopt;
    return static_cast<double>(at->time_since_epoch().count()) + frac;
}

std::optional<double> parseIso(std::string_view s) {
    size_t p = 0;
    long long y, mo, d, h, mi, se;
    if (!number(s, p, 4, y) || p != 4 || !expect(s, p, '-') || !number(s, p, 2, mo) ||
        !expect(s, p, '-') || !number(s, p, 2, d) || !expect(s, p, 'T') || !number(s, p, 2, h) ||
        !expect(s, p, ':') || !number(s, p, 2, mi) || !expect(s, p, ':') || !number(s, p, 2, se))
        return std::nullopt;
    double frac = 0;
    if (expect(s, p, '.')) {
        double scale = 0.1;
        const size_t start = p;
        while (p < s.size() && std::isdigit(static_cast<unsigned char>(s[p]))) {
            frac += (s[p] - '0') * scale;
            scale /= 10;
            ++p;
        }
        if (p == start) return std::nullopt;
    }
    if (!expect(s, p, 'Z') || p != s.size()) return std::nullopt;
    return compose(y, mo, d, h, mi, se, frac);
}

// "M/d/yyyy h:mm:ss AM" (the older saves). Read as given, in the game clock's zone.
std::optional<double> parseGeneral(std::string_view s) {
    size_t p = 0;
    long long mo, d, y, h, mi, se;
    if (!number(s, p, 2, mo) || !expect(s, p, '/') || !number(s, p, 2, d) || !expect(s, p, '/') ||
        !number(s, p, 4, y) || !expect(s, p, ' ') || !number(s, p, 2, h) || !expect(s, p, ':') ||
        !number(s, p, 2, mi) || !expect(s, p, ':') || !number(s, p, 2, se))
        return std::nullopt;
    if (p < s.size()) {
        if (!expect(s, p, ' ')) return std::nullopt;
        const std::string_view ampm = s.substr(p);
        if (h < 1 || h > 12) return std::nullopt;
        if (ampm == "AM")
            h = h == 12 ? 0 : h;
        else if (ampm == "PM")
            h = h == 12 ? 12 : h + 12;
        else
            return std::nullopt;
    }
    return compose(y, mo, d, h, mi, se, 0);
}

}  // namespace

std::string formatExitTime(double epochSeconds) {
    using namespace std::chrono;
    if (!std::isfinite(epochSeconds)) epochSeconds = 0;
    const double whole = std::floor(epochSeconds);
    // Rounded to the millisecond; 999.5 ms carries into the next second.
    const auto ms = milliseconds{std::llround((epochSeconds - whole) * 1000.0)};
    return isoUtcText(UtcMillis{seconds{static_cast<long long>(whole)}} + ms);
}

std::optional<double> parseExitTime(std::string_view text) {
    if (auto t = parseIso(text)) return t;
    return parseGeneral(text);
}

}  // namespace canopy::growth
