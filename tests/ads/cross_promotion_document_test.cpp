// The cross-promotion document reader: what it keeps, skips and refuses, and the seed corpus of
// its fuzz target replayed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ads/CrossPromotionDocument.h"
#include "platform/files.h"

using namespace canopy;

namespace {

std::string entry(const std::string& id, const std::string& more = "") {
    return R"({"id":")" + id + R"(","name":"N","image_url":"https://x.example/)" + id +
           R"(.png","value":"1","desc":"D")" + more + "}";
}

TEST(CrossPromotionDocument, KeepsCompleteEntriesInOrderAndSkipsTheRest) {
    struct Case {
        std::string text;
        std::vector<std::string> ids;  // of the entries kept
        int skipped;
    };
    // In the last case the number, the text, null and the inner array count as four skipped
    // elements. The entry inside that inner array is not dug out, so b.b alone is kept.
    const Case cases[] = {
        {"[]", {}, 0},
        {"[" + entry("a.a") + "," + entry("b.b") + "]", {"a.a", "b.b"}, 0},
        // Unknown members are ignored, whatever they hold.
        {"[" + entry("a.a", R"(,"extra":{"deep":[[1,{"x":null}]]})") + "]", {"a.a"}, 0},
        // A member missing, or one that is not a text: the entry is skipped.
        {R"([{"id":"a.a","name":"N","image_url":"u","value":"1"}])", {}, 1},
        {R"([{"id":"a.a","name":"N","image_url":"u","value":1,"desc":"D"}])", {}, 1},
        {R"([{"id":"a.a","name":null,"image_url":"u","value":"1","desc":"D"}])", {}, 1},
        {R"([{"id":["a.a"],"name":"N","image_url":"u","value":"1","desc":"D"}])", {}, 1},
        {R"([{"id":"a.a","name":{"t":"N"},"image_url":"u","value":"1","desc":"D"}])", {}, 1},
        // Elements that are not objects.
        {"[1,\"x\",null,[" + entry("a.a") + "]," + entry("b.b") + "]", {"b.b"}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CrossPromotionDocument doc = readCrossPromotion(c.text);
        ASSERT_TRUE(doc.ok) << doc.error;
        std::vector<std::string> ids;
        for (const auto& e : doc.entries) ids.push_back(e.id);
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(doc.skipped, c.skipped);
    }
    // The members come in another order than entry() writes them, so they have to be matched by
    // name and not by position.
    CrossPromotionDocument doc = readCrossPromotion(
        R"([{"desc":"d\u00e9","value":"0","image_url":"https://x/y.png","name":"Sky","id":"a.b"}])");
    ASSERT_EQ(doc.entries.size(), 1u);
    EXPECT_EQ(doc.entries[0].name, "Sky");
    EXPECT_EQ(doc.entries[0].image_url, "https://x/y.png");
    EXPECT_EQ(doc.entries[0].value, "0");
    EXPECT_EQ(doc.entries[0].desc, "d\xc3\xa9");
}

TEST(CrossPromotionDocument, RefusesWhatIsNotAnArrayOfObjects) {
    // Seventeen nested arrays are one more than the sixteen accepted at the end of this test. The
    // 100000 brackets would threaten the stack of a reader that recursed without a limit.
    const std::string cases[] = {
        "",
        "{}",
        R"({"apps":[]})",
        "\"text\"",
        "42",
        "[" + entry("a.a"),
        "[" + entry("a.a") + "] trailing",
        "[{\"id\":\"a\xff\"}]",  // not UTF-8
        std::string(17, '[') + std::string(17, ']'),
        std::string(100000, '['),
        std::string(100000, '[') + std::string(100000, ']'),
    };
    for (const auto& text : cases) {
        SCOPED_TRACE(text.substr(0, 40));
        CrossPromotionDocument doc = readCrossPromotion(text);
        EXPECT_FALSE(doc.ok);
        // A refusal is total: "[" followed by a complete entry still yields no entries, because
        // the array is never closed.
        EXPECT_TRUE(doc.entries.empty());
        EXPECT_FALSE(doc.error.empty());
    }
    // Nesting up to the limit is read.
    EXPECT_TRUE(readCrossPromotion(std::string(16, '[') + std::string(16, ']')).ok);
}

TEST(CrossPromotionDocument, KeepsOnlyTheFirstEntriesOfAHugeDocument) {
    std::string text = "[";
    for (int i = 0; i < 100000; ++i) text += (i ? "," : "") + entry("g.g" + std::to_string(i));
    // Whatever follows the entries kept is not read at all.
    text += ",{broken";
    CrossPromotionDocument doc = readCrossPromotion(text);
    ASSERT_TRUE(doc.ok) << doc.error;
    EXPECT_TRUE(doc.capped);
    // Fatal on a mismatch, so that back() below is not called on an empty list. Ids count from 0,
    // so g.g63 as the last one means 64 entries were kept.
    ASSERT_EQ(doc.entries.size(), CrossPromotionLimits{}.maxEntries);
    EXPECT_EQ(doc.entries.back().id, "g.g63");
}

TEST(CrossPromotionDocument, FuzzSeedCorpusHoldsTogether) {
    const auto corpus =
        std::filesystem::path(CANOPY_SOURCE_DIR) / "tests/fuzz/corpus/cross_promotion";
    int seeds = 0;
    for (const auto& file : std::filesystem::directory_iterator(corpus)) {
        SCOPED_TRACE(file.path().filename().string());
        const std::string text = files::read(file.path()).value_or("");
        CrossPromotionDocument doc = readCrossPromotion(text);
        // The corpus files carry no expected result, so the loop checks rules that hold for any
        // input: an error text exactly when the read fails, no entries after a failure, and no
        // kept entry without an id.
        EXPECT_EQ(doc.ok, doc.error.empty());
        if (!doc.ok) {
            EXPECT_TRUE(doc.entries.empty());
        }
        for (const auto& e : doc.entries) EXPECT_FALSE(e.id.empty());
        ++seeds;
    }
    // Without this an empty corpus folder would pass, as the loop would check nothing.
    EXPECT_GT(seeds, 0);
}

}  // namespace
