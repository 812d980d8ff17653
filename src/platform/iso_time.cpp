/*
 * Converts UTC time points to text and calendar fields to time points using the chrono calendar
 * types, without any time zone.
 */
#include "platform/iso_time.h"

#include <cstdio>

namespace canopy {

std::string isoUtcText(UtcMillis time) {
    using namespace std::chrono;
    // floor rounds towards the past, so the time of day is not negative before 1970: -1 ms gives
    // 1969-12-31 and 23:59:59.999.
    const sys_days day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss clock{time - day};
    char text[64];
    std::snprintf(
        text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(date.year()),
        static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
        static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
        static_cast<int>(clock.seconds().count()), static_cast<int>(clock.subseconds().count()));
    return text;
}

std::optional<std::chrono::sys_seconds> utcSeconds(int y, unsigned mo, unsigned d, unsigned h,
                                                   unsigned mi, unsigned s) {
    using namespace std::chrono;
    const year_month_day date{year{y}, month{mo}, day{d}};
    // Checked before the conversion below, which would carry 30 February over into March.
    if (!date.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
    return sys_days{date} + hours{h} + minutes{mi} + seconds{s};
}

}  // namespace canopy
