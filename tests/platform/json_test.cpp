/*
 * Pins down the text that the JSON layer writes and what it makes of good and bad input. The float
 * tests send a value through jsonReal, dumpCompact, parseJson and readReal and compare the result
 * as raw bits. The parsing tests expect an empty result for malformed or too deeply nested text.
 * The record tests drive json::toJson and json::fromJson through each type's describe, with Outer
 * holding a list of Inner so that nesting is covered too.
 */
#include "platform/json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "platform/log.h"
#include "platform/math.h"
#include "platform/random.h"
#include "platform/reflect.h"

namespace canopy {
namespace {

// Comparing bits is stricter than comparing floats: -0.0f == 0.0f holds, yet their bits are
// 0x80000000 and 0, so a lost sign shows up here.
uint32_t bitsOf(float f) {
    uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

// A failed parse is recorded and then gives NaN, whose bits match no finite input, so the caller's
// comparison fails too instead of reading an empty result.
float throughText(float f) {
    const std::string text = dumpCompact(Json(jsonReal(f)));
    const auto back = parseJson(text);
    EXPECT_TRUE(back.has_value()) << text;
    return back ? readReal(*back) : std::numeric_limits<float>::quiet_NaN();
}

TEST(Json, FloatsRoundTripExactlyAndPrintShort) {
    // The literal 16777217 is 2^24 + 1, which a float cannot hold; it rounds to 16777216 before
    // jsonReal sees it, hence the text. 1e-45f and 3.4028235e38f are the smallest and largest
    // positive floats.
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.1f, "0.1"},        {1e-7f, "1e-07"},
        {3.4e38f, "3.4e+38"}, {-0.0f, "-0.0"},
        {0.0f, "0.0"},        {1.0f, "1.0"},
        {2.5f, "2.5"},        {123456.79f, "123456.79"},
        {1e-45f, "1e-45"},    {3.4028235e38f, "3.4028235e+38"},
        {-7.25f, "-7.25"},    {16777217.0f, "16777216.0"},
        {0.3f, "0.3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dumpCompact(Json(jsonReal(c.value))), c.text) << c.value;
        EXPECT_EQ(bitsOf(throughText(c.value)), bitsOf(c.value)) << c.value;
    }
}

TEST(Json, RandomFloatsRoundTripBitForBit) {
    Random r(123);
    for (int i = 0; i < 200000; ++i) {
        uint32_t bits = r.nextU32();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        // Infinities and NaNs are written as zero, so they cannot round-trip and are skipped.
        if (!std::isfinite(f)) continue;
        ASSERT_EQ(bitsOf(throughText(f)), bits) << f;
    }
}

TEST(Json, NonFiniteRealsAreWrittenAsZeroAndLogged) {
    int errors = 0;
    // The sink holds a reference to the local counter, so it must be reset before the test
    // returns. The checks in between are EXPECT, which carry on after a failure and still reach
    // the reset.
    log::setSink([&](log::Level level, std::string_view) { errors += level == log::Level::Error; });
    EXPECT_EQ(jsonReal(std::numeric_limits<float>::quiet_NaN()), 0.0);
    EXPECT_EQ(jsonReal(-std::numeric_limits<float>::infinity()), 0.0);
    log::resetSink();
    EXPECT_EQ(errors, 2);
}

TEST(Json, ReadRealAcceptsNumbersOnly) {
    EXPECT_EQ(readReal(Json(3)), 3.0f);
    // The second argument is what comes back when the value is no usable number: a string stays a
    // string even if it spells 1.5, and 1e300 below is a number but too large for a float.
    EXPECT_EQ(readReal(Json("1.5"), -1.0f), -1.0f);
    EXPECT_EQ(readReal(Json(nullptr), 2.0f), 2.0f);
    EXPECT_EQ(readReal(Json(1e300), 4.0f), 4.0f);
}

TEST(Json, ParseNeverThrowsAndDumpIsCompactUtf8) {
    for (const char* bad : {"", "{", "{\"a\":}", "[1,2", "nul", "\xff\xfe", "{\"a\":1}x", "NaN"})
        EXPECT_FALSE(parseJson(bad).has_value()) << bad;
    const auto doc = parseJson(" { \"b\" : [1, 2.5, true], \"a\" : \"gr\xc3\xbc\xc3\x9f\" } ");
    ASSERT_TRUE(doc.has_value());
    // Member order is kept as read, not sorted.
    EXPECT_EQ(dumpCompact(*doc), "{\"b\":[1,2.5,true],\"a\":\"gr\xc3\xbc\xc3\x9f\"}");
    // Invalid UTF-8 in a string does not throw on output.
    EXPECT_EQ(dumpCompact(Json(std::string("a\xff"))), "\"a\xef\xbf\xbd\"");
}

// Deep nesting is refused before parsing, so no reader is handed a document whose writing or
// destruction recurses without bound; brackets inside strings are text, not nesting.
TEST(Json, DocumentsNestedPastTheLimitAreRefused) {
    auto nested = [](int depth, const std::string& open, const std::string& close) {
        std::string s;
        for (int i = 0; i < depth; ++i) s += open;
        for (int i = 0; i < depth; ++i) s += close;
        return s;
    };
    struct Case {
        std::string text;
        bool accepted;
    };
    // The limit itself is accepted and one level more is refused. In the string case the escaped
    // quote does not end the string, so the brace after it is text as well.
    const Case cases[] = {
        {nested(kMaxJsonDepth, "[", "]"), true},
        {nested(kMaxJsonDepth + 1, "[", "]"), false},
        {nested(kMaxJsonDepth + 1, "{\"a\":", "}"), false},
        {nested(100000, "[", "]"), false},
        {"[\"" + std::string(100000, '[') + "\\\"{\"]", true},
        {"{\"Items\":[" + nested(100000, "[", "]") + "]}", false},
    };
    for (const Case& c : cases) {
        const auto doc = parseJson(c.text);
        EXPECT_EQ(doc.has_value(), c.accepted) << c.text.substr(0, 40);
        // The accepted texts contain no spaces, so the compact output must equal the input.
        if (doc) {
            EXPECT_EQ(dumpCompact(*doc), c.text);
        }
    }
}

enum class Kind { A = 0, B = 1 };

struct Inner {
    int n = 0;
    std::vector<float> weights;
    static void describe(Fields<Inner>& f) {
        f.field("n", &Inner::n).field("weights", &Inner::weights);
    }
};

struct Outer {
    int zeta = 0;
    float alpha = 0;
    bool flag = false;
    Kind kind = Kind::A;
    std::string name;
    std::vector<Inner> inners;
    double precise = 0;
    // A field JSON does not keep (a position) is left out of the record's JSON.
    Vec3 where{1, 2, 3};
    // The calls follow the order of the members above; toJson throws on any other order, as
    // Misordered shows.
    static void describe(Fields<Outer>& f) {
        f.field("zeta", &Outer::zeta)
            .field("alpha", &Outer::alpha)
            .field("flag", &Outer::flag)
            .field("kind", &Outer::kind)
            .field("name", &Outer::name)
            .field("inners", &Outer::inners)
            .field("precise", &Outer::precise)
            .field("where", &Outer::where);
    }
};

// Listed out of declaration order: refused before anything is written.
struct Misordered {
    int first = 1;
    int second = 2;
    static void describe(Fields<Misordered>& f) {
        f.field("second", &Misordered::second).field("first", &Misordered::first);
    }
};

TEST(Json, RecordsWriteFieldsInDeclarationOrder) {
    Outer o{5, 0.1f, true, Kind::B, "x", {{1, {0.2f, 1e-7f}}, {2, {}}}, 0.1, {4, 5, 6}};
    // The float alpha prints as 0.1, not as the 0.10000000149 that widening it to double would
    // give. The enum goes out as its number, and where is absent although it is described.
    EXPECT_EQ(dumpCompact(json::toJson(o)),
              "{\"zeta\":5,\"alpha\":0.1,\"flag\":true,\"kind\":1,\"name\":\"x\","
              "\"inners\":[{\"n\":1,\"weights\":[0.2,1e-07]},{\"n\":2,\"weights\":[]}],"
              "\"precise\":0.1}");
    Outer back;
    ASSERT_TRUE(json::fromJson(*parseJson(dumpCompact(json::toJson(o))), back));
    EXPECT_EQ(back.zeta, 5);
    EXPECT_EQ(back.alpha, 0.1f);
    EXPECT_TRUE(back.flag);
    EXPECT_EQ(back.kind, Kind::B);
    ASSERT_EQ(back.inners.size(), 2u);
    EXPECT_EQ(back.inners[0].weights, (std::vector<float>{0.2f, 1e-7f}));
}

TEST(Json, ARecordListedOutOfDeclarationOrderIsRefused) {
    EXPECT_THROW(json::toJson(Misordered{}), std::logic_error);
}

TEST(Json, RecordReadKeepsDefaultsForMissingOrMistypedMembers) {
    Outer o;
    o.zeta = 9;
    o.name = "keep";
    const auto doc = parseJson(R"({"alpha":"no","flag":1,"kind":1,"zeta":3000000000,"extra":1,
                                   "inners":[{"n":4},7]})");
    // Mistyped members do not make the read fail; each keeps the value it had. The result turns
    // false when the root is not an object, as with the array at the end.
    ASSERT_TRUE(json::fromJson(*doc, o));
    EXPECT_EQ(o.zeta, 9);  // out of int range
    EXPECT_EQ(o.alpha, 0.0f);
    EXPECT_FALSE(o.flag);  // 1 is not a boolean
    EXPECT_EQ(o.kind, Kind::B);
    EXPECT_EQ(o.name, "keep");
    // The 7 is no record, yet it takes a place in the list as a default Inner, so the list is as
    // long as the array.
    ASSERT_EQ(o.inners.size(), 2u);
    EXPECT_EQ(o.inners[0].n, 4);
    EXPECT_EQ(o.inners[1].n, 0);
    EXPECT_FALSE(json::fromJson(Json::array(), o));
}

}  // namespace
}  // namespace canopy
