// The shop's arithmetic and its table look-ups, with the worked examples of the game design.
#include <gtest/gtest.h>

#include "shop/ShopRules.h"

using namespace canopy::shop;

TEST(ShopRules, BatchSplitGivesTheRestToTheReasonableKind) {
    struct Case {
        int total, rc, cc, pc;
    };
    for (const Case& c : {Case{10, 6, 2, 2}, Case{7, 5, 1, 1}, Case{0, 0, 0, 0}, Case{1, 1, 0, 0},
                          Case{3, 3, 0, 0}}) {
        const BatchSplit s = splitBatch(c.total, 60, 20, 20);
        EXPECT_EQ(s.reasonable, c.rc) << c.total;
        EXPECT_EQ(s.cheap, c.cc) << c.total;
        EXPECT_EQ(s.premium, c.pc) << c.total;
    }
}

TEST(ShopRules, WorkedPriceExamples) {
    const Offer joint = jointOffer(12.7f, 45.5f);  // B = 2 x 12 + 10 = 34
    EXPECT_FLOAT_EQ(joint.price, 49.0f);
    EXPECT_FLOAT_EQ(joint.percentage, 45.0f);

    const Offer accessory = accessoryOffer(50, 12.2f);  // r rounds up to 13
    EXPECT_FLOAT_EQ(accessory.percentage, 13.0f);
    EXPECT_FLOAT_EQ(accessory.price, 56.0f);

    const Offer haggled = haggledOffer(80.0f, 45, 100.0f);
    EXPECT_FLOAT_EQ(haggled.price, 116.0f);
    EXPECT_EQ(static_cast<int>(haggled.percentage + 1e-3f), 16);

    EXPECT_EQ(salePayment(57.9f), 57);
    EXPECT_EQ(salePayment(57.0f), 57);

    // A weed offer is the fair value reduced by r percent; a negative r raises it.
    EXPECT_FLOAT_EQ(weedOffer(100.0f, 15.0f).price, 85.0f);
    EXPECT_NEAR(weedOffer(100.0f, 15.0f).percentage, -15.0f, 1e-4f);
    EXPECT_FLOAT_EQ(weedOffer(100.0f, -20.0f).price, 120.0f);
}

TEST(ShopRules, PerLevelTablesUseTheirLastEntryPastTheEnd) {
    const std::vector<int> table{60, 55, 50, 45, 40};
    EXPECT_EQ(levelEntry(table, 0), 60);
    EXPECT_EQ(levelEntry(table, 4), 40);
    EXPECT_EQ(levelEntry(table, 12), 40);
    // Patience counts levels in rounds of five; level 12 would be entry 7 of five.
    EXPECT_EQ(patienceIndex(3), 3);
    EXPECT_EQ(patienceIndex(7), 2);
    EXPECT_EQ(levelEntry(table, patienceIndex(12)), 40);
    // Capacity follows the level up to level 3, then the last entry; a short table never overruns.
    EXPECT_EQ(capacityIndex(2, 5), 2);
    EXPECT_EQ(capacityIndex(5, 4), 3);
    EXPECT_EQ(capacityIndex(3, 2), 1);
    EXPECT_EQ(capacityIndex(0, 1), 0);
}
