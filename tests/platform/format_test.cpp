/*
 * Pins down the exact text and rounding of the number helpers and of the template function. Each
 * table pairs an input with its expected result and sits close to the limits where the output
 * changes form: ties, negative zero, padding widths and the switch to an exponent. The failing
 * input is printed with the message.
 */
#include "platform/format.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <string>

namespace canopy {
namespace {

struct FloatCase {
    float value;
    const char* text;
};

TEST(Format, FixedDecimalsRoundHalfAwayFromZero) {
    // Ties are judged on the short decimal value, not the exact binary one: 0.35f is stored
    // slightly below 0.35 and still gives 0.4. A result that rounds to zero loses its minus sign,
    // so -0.04f gives 0.0.
    const FloatCase oneDecimal[] = {
        {0.25f, "0.3"},    {0.35f, "0.4"},  {-0.25f, "-0.3"}, {1.0f, "1.0"},
        {0.0f, "0.0"},     {-0.0f, "0.0"},  {-0.04f, "0.0"},  {9.96f, "10.0"},
        {99.95f, "100.0"}, {0.05f, "0.1"},  {0.04f, "0.0"},   {123.45f, "123.5"},
        {1e-7f, "0.0"},    {12.0f, "12.0"}, {0.1f, "0.1"},    {2.5e7f, "25000000.0"},
    };
    for (const auto& c : oneDecimal) EXPECT_EQ(fmt::f1(c.value), c.text) << c.value;
    const FloatCase noDecimals[] = {
        {2.5f, "3"}, {-2.5f, "-3"},     {0.5f, "1"}, {0.49f, "0"},     {-0.4f, "0"},
        {3.5f, "4"}, {1499.5f, "1500"}, {0.0f, "0"}, {999.9f, "1000"}, {7.0f, "7"},
    };
    for (const auto& c : noDecimals) EXPECT_EQ(fmt::f0(c.value), c.text) << c.value;
    EXPECT_EQ(fmt::f1(std::numeric_limits<float>::quiet_NaN()), "NaN");
    EXPECT_EQ(fmt::f0(-std::numeric_limits<float>::infinity()), "-Infinity");
    // The digits after the float's short decimal form are zeros, not its exact binary expansion.
    EXPECT_EQ(fmt::f0(3.4e38f), "340000000000000000000000000000000000000");
}

TEST(Format, ZeroPadding) {
    // The width counts digits without the sign, so -5 becomes -05 and -005, and longer numbers are
    // not cut. INT_MIN has no positive int counterpart, so negating it as an int would overflow.
    const struct {
        int v;
        const char *two, *three;
    } cases[] = {
        {5, "05", "005"},       {-5, "-05", "-005"},
        {7, "07", "007"},       {-40, "-40", "-040"},
        {0, "00", "000"},       {123, "123", "123"},
        {1234, "1234", "1234"}, {INT_MIN, "-2147483648", "-2147483648"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fmt::pad2(c.v), c.two) << c.v;
        EXPECT_EQ(fmt::pad3(c.v), c.three) << c.v;
    }
}

TEST(Format, RealTextIsShortAndUsesExponentOutsideTheUsualRange) {
    // Plain notation runs from 0.0001 up to just below 1e7: 9999999 stays plain while 1e7 becomes
    // 1E+07. The exponent has at least two digits.
    const FloatCase cases[] = {
        {1.5f, "1.5"},
        {100.0f, "100"},
        {0.1f, "0.1"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {-2.75f, "-2.75"},
        {1e7f, "1E+07"},
        {1e-5f, "1E-05"},
        {1.5e-5f, "1.5E-05"},
        {0.0001f, "0.0001"},
        {9999999.0f, "9999999"},
        {1.25e8f, "1.25E+08"},
        {3.4028235e38f, "3.4028235E+38"},
        {1e-45f, "1E-45"},
        {0.3f, "0.3"},
        {16777216.0f, "1.6777216E+07"},
        {123456.7f, "123456.7"},
    };
    for (const auto& c : cases) EXPECT_EQ(fmt::realText(c.value), c.text) << c.value;
    EXPECT_EQ(fmt::realText(std::numeric_limits<float>::infinity()), "Infinity");
}

TEST(Format, RoundHalfEven) {
    // The last two rows rule out adding 0.5 and taking the floor: that sum would round up to 1 for
    // the largest double below 0.5, and to the next even number for 4503599627370497.
    const struct {
        double in, out;
    } cases[] = {
        {0.5, 0},
        {1.5, 2},
        {2.5, 2},
        {3.5, 4},
        {-0.5, -0},
        {-1.5, -2},
        {-2.5, -2},
        {2.4, 2},
        {2.6, 3},
        {-2.6, -3},
        {0.49999999999999994, 0},
        {4503599627370497.0, 4503599627370497.0},
    };
    for (const auto& c : cases) EXPECT_EQ(fmt::roundHalfEven(c.in), c.out) << c.in;
}

TEST(Format, TemplatesReplaceNumberedPlaceholders) {
    EXPECT_EQ(fmt::formatTemplate("OutOffCash_Level_{0}_Seed_ID_{1}", 3, 7),
              "OutOffCash_Level_3_Seed_ID_7");
    EXPECT_EQ(fmt::formatTemplate(" {0} Gram", 25), " 25 Gram");
    EXPECT_EQ(fmt::formatTemplate("{1}-{0}-{1}", std::string("a"), "b"), "b-a-b");
    // Floats use the short form, bools are written with a capital letter and chars as themselves.
    EXPECT_EQ(fmt::formatTemplate("{0} {1} {2}", 1.5f, true, 'x'), "1.5 True x");
    EXPECT_EQ(fmt::formatTemplate("{{0}} is {0}", -1), "{0} is -1");
    EXPECT_EQ(fmt::formatTemplate("no placeholders"), "no placeholders");
    // Missing arguments and malformed placeholders stay as written instead of failing.
    EXPECT_EQ(fmt::formatTemplate("{0} and {1}", 9), "9 and {1}");
    EXPECT_EQ(fmt::formatTemplate("{x} {", 9), "{x} {");
    // The index may have two digits: this picks the eleventh argument, not {1} followed by a 0.
    EXPECT_EQ(fmt::formatTemplate("{10}", 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10), "10");
}

}  // namespace
}  // namespace canopy
