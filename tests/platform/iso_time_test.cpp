/*
 * Checks the conversion of UTC instants to ISO text and of calendar parts to seconds, around leap
 * years, the epoch and out-of-range parts.
 */
#include "platform/iso_time.h"

#include <gtest/gtest.h>

using namespace canopy;
using namespace std::chrono;

TEST(IsoTime, FormatsCalendarDatesAcrossLeapYearsAndTheEpoch) {
    // One millisecond before the epoch must fall on the previous day, so the day is rounded down
    // and not toward zero. 3723250 ms is 1 h, 2 min and 3.25 s.
    const struct {
        long long ms;
        const char* text;
    } cases[] = {
        {0, "1970-01-01T00:00:00.000Z"},
        {-1, "1969-12-31T23:59:59.999Z"},
        {951782400000LL, "2000-02-29T00:00:00.000Z"},   // a leap century
        {4107542399999LL, "2100-02-28T23:59:59.999Z"},  // 2100 is not a leap year
        {4107542400000LL, "2100-03-01T00:00:00.000Z"},
        {1798761600000LL + 3723250, "2027-01-01T01:02:03.250Z"},
        {253402300799999LL, "9999-12-31T23:59:59.999Z"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isoUtcText(UtcMillis{milliseconds{c.ms}}), c.text) << c.ms;
}

TEST(IsoTime, CalendarPartsBecomeSecondsOnlyForRealDates) {
    // The result is empty for invalid parts, so it may be dereferenced only for a real date.
    EXPECT_EQ(utcSeconds(2027, 1, 1, 0, 0, 0)->time_since_epoch().count(), 1798761600);
    EXPECT_EQ(utcSeconds(2028, 2, 29, 23, 59, 59)->time_since_epoch().count(), 1835481599);
    // Each row has one part out of range; a 60th second is refused as well.
    const struct {
        int y;
        unsigned mo, d, h, mi, s;
    } bad[] = {{2027, 2, 29, 0, 0, 0}, {2100, 2, 29, 0, 0, 0}, {2027, 13, 1, 0, 0, 0},
               {2027, 0, 1, 0, 0, 0},  {2027, 4, 31, 0, 0, 0}, {2027, 1, 0, 0, 0, 0},
               {2027, 1, 1, 24, 0, 0}, {2027, 1, 1, 0, 60, 0}, {2027, 1, 1, 0, 0, 60}};
    for (const auto& b : bad)
        EXPECT_FALSE(utcSeconds(b.y, b.mo, b.d, b.h, b.mi, b.s))
            << b.y << "-" << b.mo << "-" << b.d << " " << b.h << ":" << b.mi << ":" << b.s;
}
