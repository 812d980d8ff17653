// Orders, waiting slots and the customer schedule on the shipped game controller.
#include "progression/LevelManager.h"
#include "shop/ShopRules.h"
#include "shop_fixture.h"

using namespace shoptest;

namespace {

// A customer record to order for, without a scene object of its own.
Customer& bareCustomer(Engine& e, customerType type) {
    Customer& c = e.createObject("Bare").addComponent<Customer>();
    // Disabled before any frame runs, so the customer only carries the order's data.
    c.setEnabled(false);
    c.customerCurrentType = type;
    return c;
}

}  // namespace

TEST_F(ShopScene, ReasonableAndCheapOffersStayInTheirRanges) {
    GameController& g = build(0);
    g.BMItems1[0].fairPrice = 10;
    // Every quantity is 10, so the random pick of an amount can't move F: 10 x 10 = 100.
    g.orderQuantity = {{{10}}};  // F = 100
    // The same pair reads differently per type. A reasonable customer offers 10 to 20 percent
    // below F, so 80 to 90; a cheap one offers from 10 percent below to 20 percent above, so 90 to
    // 120.
    g.reasonableCustomersofferRatio = {10, 20};
    g.cheapCustomerofferRatio = {10, 20};
    // The offers are drawn at random, so one draw would prove little about the limits.
    for (int i = 0; i < 200; ++i) {
        Customer& c = bareCustomer(engine, customerType::RC);
        // The previous type has to differ, or the order would change this customer's type and with
        // it the range under test.
        g.prevCustomerType = customerType::CC;
        shop::GetMyOrder(g, c);
        ASSERT_EQ(c.customerCurrentType, customerType::RC);
        EXPECT_GE(c.customerDetail.customerOfferPrice, 80.0f - 1e-3f);
        EXPECT_LE(c.customerDetail.customerOfferPrice, 90.0f + 1e-3f);
        EXPECT_GE(c.customerDetail.custPercentage, -20.0f - 1e-3f);
        EXPECT_LE(c.customerDetail.custPercentage, -10.0f + 1e-3f);
        // On a weed order this field holds the fair price of the whole order, 10 x 10, and not the
        // price of one unit.
        EXPECT_FLOAT_EQ(c.customerDetail.pricePerGram, 100.0f);

        Customer& cheap = bareCustomer(engine, customerType::CC);
        g.prevCustomerType = customerType::RC;
        shop::GetMyOrder(g, cheap);
        EXPECT_GE(cheap.customerDetail.customerOfferPrice, 90.0f - 1e-3f);
        EXPECT_LE(cheap.customerDetail.customerOfferPrice, 120.0f + 1e-3f);
    }
}

TEST_F(ShopScene, TwoWeedOrdersInARowNeverComeFromTheSameType) {
    GameController& g = build(0);
    Customer& first = bareCustomer(engine, customerType::RC);
    shop::GetMyOrder(g, first);
    Customer& second = bareCustomer(engine, customerType::RC);
    shop::GetMyOrder(g, second);
    EXPECT_EQ(first.customerCurrentType, customerType::RC);
    // The order rewrites the second customer's own type, and the controller remembers the
    // rewritten type, not the one asked for.
    EXPECT_NE(second.customerCurrentType, customerType::RC);
    EXPECT_EQ(g.prevCustomerType, second.customerCurrentType);
}

TEST_F(ShopScene, OrderKindCycleAndStrainTurn) {
    GameController& g = build(2);
    std::vector<PurchaseType> kinds;
    // Twelve calls cover one full cycle of ten and two more: ten weed orders, one joint and one
    // accessory, with the stored count at 2.
    for (int i = 0; i < 12; ++i) kinds.push_back(shop::NextOrderKind(g));
    EXPECT_EQ(kinds[5], PurchaseType::Joint);      // the sixth arrival
    EXPECT_EQ(kinds[9], PurchaseType::Accessory);  // the tenth
    EXPECT_EQ(kinds[10], PurchaseType::Weed);      // the count started again
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), PurchaseType::Weed), 10);
    EXPECT_EQ(stored("CustomerCount"), 2);

    // Strains 0 to the level in turn; on level 0 always strain 0.
    std::vector<int> strains;
    for (int i = 0; i < 5; ++i) strains.push_back(shop::orderProbability(g));
    EXPECT_EQ(strains, (std::vector<int>{0, 1, 2, 0, 1}));
    kvStore().setInt("currentLevel", 0);
    EXPECT_EQ(shop::orderProbability(g), 0);
    // Levels past the catalogue ask for the strains that exist.
    kvStore().setInt("currentLevel", 40);
    // The turn starts again at strain 0, so twenty calls go through the catalogue from its
    // beginning.
    g.currentBudIndex = 0;
    for (int i = 0; i < 20; ++i)
        EXPECT_LT(shop::orderProbability(g), static_cast<int>(g.BMItems1.size()));
}

TEST_F(ShopScene, NoAccessoryOrderWithOnlyThePapersInTheCatalogue) {
    GameController& g = build(1);
    // Entry 0 is the papers, which are never ordered on their own, so nothing is left to choose
    // from.
    g.AccessoryItems.resize(1);
    // With 9 stored the next arrival is the tenth, the accessory's turn. It becomes a weed order,
    // but the count still starts again at 0.
    kvStore().setInt("CustomerCount", 9);
    EXPECT_EQ(shop::NextOrderKind(g), PurchaseType::Weed);
    EXPECT_EQ(stored("CustomerCount"), 0);
    Customer& c = bareCustomer(engine, customerType::PC);
    c.currentPurchaseType = PurchaseType::Accessory;
    // Asked for directly, the special order also falls back, and it corrects the customer's
    // purchase type so that the two agree.
    shop::GetMySpecialOrder(g, c);
    EXPECT_EQ(c.currentPurchaseType, PurchaseType::Weed);
}

TEST_F(ShopScene, TutorialOrdersAreWeed) {
    GameController& g = build(0, false);
    // Twelve calls would pass both the joint's and the accessory's turn; the count stays at 0, so
    // the cycle is still at its start afterwards.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(shop::NextOrderKind(g), PurchaseType::Weed);
    EXPECT_EQ(stored("CustomerCount"), 0);
}

TEST_F(ShopScene, JointAndAccessoryOrdersFollowTheirFormulas) {
    GameController& g = build(0);
    Customer& joint = bareCustomer(engine, customerType::RC);
    shop::GetMyJointOrder(g, joint);
    const auto& d = joint.customerDetail;
    EXPECT_EQ(d.orderName, "ROLLED CIGARETTE & SOUR DIESEL");
    EXPECT_EQ(d.orderAmount, 1);
    EXPECT_FLOAT_EQ(d.pricePerGram, g.BMItems1[0].fairPrice);
    // B = 2 x 6 + 10 = 22, raised by 30 to 60 percent and floored.
    EXPECT_GE(d.customerOfferPrice, 28.0f);
    EXPECT_LE(d.customerOfferPrice, 35.0f);
    EXPECT_EQ(d.customerOfferPrice, std::floor(d.customerOfferPrice));

    for (int i = 0; i < 50; ++i) {
        Customer& acc = bareCustomer(engine, customerType::RC);
        shop::GetMySpecialOrder(g, acc);
        // The id is used as an index just below, so a bad one has to end the test here.
        ASSERT_GE(acc.customerDetail.orderID, 1);  // never the papers
        ASSERT_LT(acc.customerDetail.orderID, static_cast<int>(g.AccessoryItems.size()));
        const AccessoryItem& item =
            g.AccessoryItems[static_cast<std::size_t>(acc.customerDetail.orderID)];
        EXPECT_EQ(acc.customerDetail.custPercentage, std::ceil(acc.customerDetail.custPercentage));
        // The percentage is a markup on the item's price: 33 percent on a price of 50 gives
        // floor(16.5) + 50 = 66.
        EXPECT_FLOAT_EQ(
            acc.customerDetail.customerOfferPrice,
            std::floor(acc.customerDetail.custPercentage * item.Price / 100.0f) + item.Price);
    }
}

TEST_F(ShopScene, SlotChoiceFillsFrontSlotsFirst) {
    GameController& g = build(1);
    // The list is emptied first so that the six slots counted are those of this one call.
    g.emptySlots.clear();
    shop::FillWaitingList(g);
    ASSERT_EQ(g.emptySlots.size(), 6u);
    EXPECT_EQ(g.emptySlots[3].slotNumber, 4);
    // Even indices are the front slots. The back ones are free too, so fifty even results show
    // that they are passed over while a front slot is left.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(shop::checkForWaitingSlot(g) % 2, 0);
    g.emptySlots[0].occupied = g.emptySlots[2].occupied = g.emptySlots[4].occupied = true;
    g.emptySlots[3].occupied = g.emptySlots[5].occupied = true;
    EXPECT_EQ(shop::checkForWaitingSlot(g), 1);
    g.emptySlots[1].occupied = true;
    // With no free slot the result is -1, which a caller must check before using it as an index.
    EXPECT_EQ(shop::checkForWaitingSlot(g), -1);
}

TEST_F(ShopScene, TutorialTakesTheSecondFreeFrontSlotOrTheOnlyOne) {
    GameController& g = build(0, false);
    g.emptySlots.clear();
    shop::FillWaitingList(g);
    // The free front slots are 0, 2 and 4, and the second is 2. With 0 taken, 2 and 4 are left, so
    // it is 4.
    EXPECT_EQ(shop::checkForWaitingSlot(g), 2);
    g.emptySlots[0].occupied = true;
    EXPECT_EQ(shop::checkForWaitingSlot(g), 4);
    g.emptySlots[2].occupied = true;
    EXPECT_EQ(shop::checkForWaitingSlot(g), 4);  // one front slot left: that one, not past the list
}

TEST_F(ShopScene, CapacityByLevel) {
    GameController& g = build(2);
    g.maxAllowedCustomersInSingleTimeLevelwise = {2, 3, 4, 5};
    // The stored level indexes the table: level 2 gives the third entry, 4. A level past the end,
    // such as 5 here or 3 with the two-entry table below, gets the last entry.
    shop::UpgradeWaitingSlots(g);
    EXPECT_EQ(g.maxAllowedCustomersInSingleTime, 4);
    kvStore().setInt("currentLevel", 5);
    shop::UpgradeWaitingSlots(g);
    EXPECT_EQ(g.maxAllowedCustomersInSingleTime, 5);
    kvStore().setInt("currentLevel", 3);
    g.maxAllowedCustomersInSingleTimeLevelwise = {2, 3};
    shop::UpgradeWaitingSlots(g);
    EXPECT_EQ(g.maxAllowedCustomersInSingleTime, 3);
}

TEST_F(ShopScene, ClosedDoorCreatesNobodyAndUsesNoCount) {
    GameController& g = build(1);
    g.IsShopDoorOpen = false;
    engine.tick(kFrame);
    run(60);
    EXPECT_TRUE(g.activeCustomersInGame.empty());
    ASSERT_EQ(g.remainingCustomersInfo.size(), 3u);
    // The first share is still whole after a minute, so waiting at a shut door takes nothing from
    // the batch.
    EXPECT_EQ(g.remainingCustomersInfo[0].customerToGenerate, 5);  // 7 split 5, 1, 1
    EXPECT_EQ(g.customerId, 0);
    // One generation run is alive, however long the door stays shut.
    EXPECT_EQ(engine.runningTaskCount(), 1u);
    run(10);
    EXPECT_EQ(engine.runningTaskCount(), 1u);

    g.IsShopDoorOpen = true;
    ASSERT_TRUE(runUntil([&] { return !g.activeCustomersInGame.empty(); }, 30));
    // The first customer gets id 1, as the closed time used up no ids.
    EXPECT_EQ(g.customerId, 1);
}

TEST_F(ShopScene, LevelZeroUsesUpTheBatchBeforeTheFirstHarvest) {
    GameController& g = build(0);
    g.IsShopDoorOpen = true;
    g.CustomerGenrationDelay = {{0, 0}};
    engine.tick(kFrame);
    // All seven ids are spent while nobody appears: on level 0, before anything is harvested, an
    // arrival is counted but not created.
    ASSERT_TRUE(runUntil([&] { return g.customerId == 7; }, 30));
    EXPECT_TRUE(g.activeCustomersInGame.empty());
    // The batch is used up: its end waits for the gap, then a new batch splits again.
    ASSERT_TRUE(runUntil([&] { return g.remainingCustomersInfo.size() == 3; }, 60));
    g.totalWeedExtract = 10;  // a harvest lets the rest of this batch come
    ASSERT_TRUE(runUntil([&] { return !g.activeCustomersInGame.empty(); }, 30));
}

TEST_F(ShopScene, FemaleNamesFollowEachOtherAndGoRound) {
    GameController& g = build(1);
    startQuiet();
    g.FeMaleCustomerName = {"Ann", "Bea", "Cat"};
    // The counter is the index of the next name: 1 gives Bea, 2 gives Cat, then it goes round to
    // Ann at 0 and is left at 1.
    kvStore().setInt("namesCounterFemale", 1);
    // With a female customer as the only choice, every spawn takes its name from the list above.
    g.reasonableCustomers = {"ReasonableFemale"};
    EXPECT_EQ(spawn().customerDetail.customerName, "Bea");
    EXPECT_EQ(spawn().customerDetail.customerName, "Cat");
    EXPECT_EQ(spawn().customerDetail.customerName, "Ann");
    EXPECT_EQ(stored("namesCounterFemale"), 1);
    // A stored counter past a shortened list goes round instead of reading past it.
    kvStore().setInt("namesCounterFemale", 7);
    // In a list of three, 7 goes round to index 1.
    EXPECT_EQ(spawn().customerDetail.customerName, "Bea");
}

TEST_F(ShopScene, PatienceDependsOnCompanyAndLevel) {
    GameController& g = build(1);
    startQuiet();
    g.minWaitforCustomers = {60, 55, 50, 45, 40};
    g.maxWaitforCustomers = {90, 80, 75, 70, 60};
    Customer& alone = spawn();
    // A customer who is alone gets the minimum table's entry for the level, 55 at index 1; the
    // next one has company and gets the maximum table's, 80.
    EXPECT_FLOAT_EQ(alone.customerDetail.waitTime, 55);
    EXPECT_FLOAT_EQ(alone.WaitTime(), 55);
    EXPECT_FLOAT_EQ(spawn().customerDetail.waitTime, 80);
    // The level is held both by the manager, if there is one, and in the store, so both are set to
    // keep them in step.
    if (auto* lm = LevelManager::Instance()) lm->currentLevel = 12;
    kvStore().setInt("currentLevel", 12);
    EXPECT_FLOAT_EQ(spawn().customerDetail.waitTime, 60);  // past the table: its last entry
}
