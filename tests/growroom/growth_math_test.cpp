/*
 * Checks the growth formulas as plain functions, without an engine or a room. The expected values
 * are worked out by hand from a plant of 4 minutes and 8 waterings, the figures the room tests use
 * for their first strain. Time texts are checked both ways: written, and read back from the
 * current and the older form.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "growroom/GrowthMath.h"

using namespace canopy::growth;

TEST(GrowthMath, BottleKindsTakeLitresAndRaiseTheLevel) {
    struct Row {
        int kind;
        float litres, rise;
    };
    // The rise is not in proportion to the litres: kinds 0 and 1 both take half a litre, but kind
    // 1 raises the level twice as far. With the flag set, every kind rises by 0.3.
    for (const Row& r :
         {Row{0, 0.5f, 0.25f}, Row{1, 0.5f, 0.5f}, Row{2, 1.0f, 0.5f}, Row{3, 2.0f, 1.0f}}) {
        EXPECT_FLOAT_EQ(bottleLitres(r.kind), r.litres) << r.kind;
        EXPECT_FLOAT_EQ(bottleRise(r.kind, false), r.rise) << r.kind;
        EXPECT_FLOAT_EQ(bottleRise(r.kind, true), 0.3f) << r.kind;
    }
}

TEST(GrowthMath, UpgradesAndNutrientsScaleGrowthAndDrain) {
    const StepRates base = stepRates(4, 8, {});
    // 4 minutes are 240 s. Eight waterings over that time make one every 30 s, and each is worth
    // 0.25 of the bar.
    EXPECT_FLOAT_EQ(base.ratioToGrow, 1.0f / 240);
    EXPECT_FLOAT_EQ(base.waterDrain, 0.25f / 30);
    const StepRates cooled = stepRates(4, 8, {1, false, true, true});
    // The two drain upgrades multiply: 0.8 * 0.9 = 0.72.
    EXPECT_NEAR(cooled.waterDrain / base.waterDrain, 0.72f, 1e-5);
    EXPECT_FLOAT_EQ(cooled.ratioToGrow, base.ratioToGrow);
    const StepRates co2 = stepRates(4, 8, {1, true, false, false});
    EXPECT_NEAR(co2.ratioToGrow / base.ratioToGrow, 1.1f, 1e-5);
    EXPECT_FLOAT_EQ(co2.waterDrain, base.waterDrain);
    const StepRates fed = stepRates(4, 8, {2, false, false, false});
    // A factor of 2 doubles growth and drain together, so the plant ripens in half the time on the
    // same total of water.
    EXPECT_FLOAT_EQ(fed.ratioToGrow, 2 * base.ratioToGrow);
    EXPECT_FLOAT_EQ(fed.waterDrain, 2 * base.waterDrain);
    // A table without time or waterings grows nothing instead of dividing by zero.
    EXPECT_EQ(stepRates(0, 8, {}).ratioToGrow, 0);
    EXPECT_EQ(stepRates(4, 0, {}).waterDrain, 0);
}

TEST(GrowthMath, CatchUpIsLimitedByTheWaterLeft) {
    // r = 8 / 240; half a bar lasts 0.5 / (r * 0.25) = 60 s.
    EXPECT_FLOAT_EQ(catchUpSeconds(0.5f, 4, 8, 1, 86400), 60);
    EXPECT_FLOAT_EQ(catchUpSeconds(0.5f, 4, 8, 1, 25), 25);
    EXPECT_FLOAT_EQ(catchUpSeconds(0.5f, 4, 8, 2, 86400), 30);
    EXPECT_FLOAT_EQ(catchUpSeconds(0, 4, 8, 1, 100), 0);
}

TEST(GrowthMath, Labels) {
    struct Row {
        float seconds;
        const char* text;
    };
    // Halves of a minute go to the even number: 150 s is 2.5 and reads 2, 210 s is 3.5 and reads
    // 4. Halves of a second go up, as 30.5 shows, and negative time reads as zero.
    for (const Row& r :
         {Row{59, "59 Sec"}, Row{59.5f, "1 Min"}, Row{150, "2 Min"}, Row{90, "2 Min"},
          Row{210, "4 Min"}, Row{0.4f, "0 Sec"}, Row{-3, "0 Sec"}, Row{30.5f, "31 Sec"}})
        EXPECT_EQ(timeLeftLabel(r.seconds), r.text) << r.seconds;
    EXPECT_EQ(durationLabel(4), "4:00");
    // 0.26 minutes are 15.6 s, and the fraction is cut, not rounded. Whole hours are dropped, so
    // 75 minutes read 15:00.
    EXPECT_EQ(durationLabel(0.26f), "0:15");
    EXPECT_EQ(durationLabel(75), "15:00");
    EXPECT_EQ(durationLabel(6.5f), "6:30");
}

TEST(GrowthMath, ExitTimeIsWrittenInOneFormAndTheOlderTextStillReads) {
    EXPECT_EQ(formatExitTime(1798761600.0), "2027-01-01T00:00:00.000Z");
    // 59 days are January and February of a common year, which leads to 1 March; 3723.25 s are 1 h
    // 2 min 3.25 s.
    EXPECT_EQ(formatExitTime(1798761600.0 + 86400 * 59 + 3723.25), "2027-03-01T01:02:03.250Z");
    // The text keeps milliseconds, so a round trip may be off by half of one.
    for (double t : {0.0, 951782400.0, 1798761600.5, 4102444799.999})
        EXPECT_NEAR(*parseExitTime(formatExitTime(t)), t, 0.0005) << t;
    // The older form puts the month first and uses a 12-hour clock, where 12 AM is hour 0 and 12
    // PM stays 12.
    EXPECT_DOUBLE_EQ(*parseExitTime("1/1/2027 12:00:00 AM"), 1798761600.0);
    EXPECT_DOUBLE_EQ(*parseExitTime("1/1/2027 1:05:09 PM"), 1798761600.0 + 13 * 3600 + 309);
    EXPECT_DOUBLE_EQ(*parseExitTime("12/31/2026 12:30:00 PM"), 1798761600.0 - 11.5 * 3600);
    for (const char* bad : {"", "yesterday", "2027-02-30T00:00:00Z", "13/1/2027 1:00:00 PM",
                            "1/1/2027 13:00:00 PM", "2027-01-01T00:00:00", "2027-01-01T24:00:00Z"})
        EXPECT_FALSE(parseExitTime(bad)) << bad;
}

// The label is formatted again only when its step changes: over a sweep of values (and each
// value's neighbours, where rounding turns), values of one step must read the same.
TEST(GrowthMath, TimeLeftLabelChangesOnlyWithItsStep) {
    std::optional<long long> step;
    std::string label;
    auto check = [&](float s) {
        const auto now = timeLeftStep(s);
        // A failed ASSERT leaves only this call of the lambda; the sweep goes on with the next
        // value.
        ASSERT_TRUE(now) << s;
        const std::string text = timeLeftLabel(s);
        if (step && *now == *step) {
            EXPECT_EQ(text, label) << s;
        }
        step = now;
        label = text;
    };
    // 0.0625 is a power of two, so s stays exact and lands right on turning points such as 59.5
    // and 90.
    for (float s = -2.0f; s < 4000.0f; s += 0.0625f) {
        check(std::nextafter(s, -1e9f));
        check(s);
        check(std::nextafter(s, 1e9f));
    }
    for (float s : {-0.0f, 0.49999997f, 0.5f, 58.5f, 59.0f, 59.000004f, 89.99999f, 90.0f}) check(s);
    EXPECT_FALSE(timeLeftStep(std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FALSE(timeLeftStep(std::numeric_limits<float>::infinity()));
}
