// Market purchases through the shipped panel: the cash taken, the stock written, the out-of-cash
// notice and event when the cash is short, and the texts on the cards.
#include <functional>

#include "core/StaticVariables.h"
#include "market/Accessory.h"
#include "market/NutrientCard.h"
#include "market/PotCard.h"
#include "market/SeedCard.h"
#include "market/StoreManager.h"
#include "market/WaterCard.h"
#include "market_fixture.h"
#include "progression/TutorialSteps.h"
#include "ui/UIManager.h"

namespace markettest {
namespace {

// One row for each kind of card, so the purchase tests can run the same steps over the whole
// table. The price is a function because the kinds keep it in different components, and
// accessories in a differently named field. Reading it from the live card keeps the tests valid
// when the content's prices change.
struct Kind {
    const char* card;        // below the strip's content
    const char* stockKey;    // stored stock, "" for accessories
    const char* shortEvent;  // sent on level 2 (shown as 3) when the cash is short
    std::function<int(GameObject&)> price;
};

int accessoryStock(int index) {
    return GameController::Instance()->AccessoryItems[static_cast<size_t>(index)].Quantity();
}

const Kind kKinds[] = {
    {"Pots/Pot1", "TotalPot1", "OutOffCash_Level_3_Pot_ID_1",
     [](GameObject& c) { return c.getComponent<PotCard>()->itemPrice; }},
    {"Seeds/Seed2", "TotalSeads2", "OutOffCash_Level_3_Seed_ID_2",
     [](GameObject& c) { return c.getComponent<SeedCard>()->itemPrice; }},
    {"Nutrients/Nutrient3", "TotalNiutrients3", "OutOffCash_Level_3_Niutrient_ID_3",
     [](GameObject& c) { return c.getComponent<NutrientCard>()->itemPrice; }},
    {"Water/Water2", "", "OutOffCash_Level_3_Water_ID_2",
     [](GameObject& c) { return c.getComponent<WaterCard>()->itemPrice; }},
    {"Accessories/Accessory1", "", "OutOffCash_Level_3_Accessory_ID_1",
     [](GameObject& c) { return c.getComponent<Accessory>()->PurchasePrice; }},
};

// Covers the lower edge of a successful purchase: cash equal to the price is enough and leaves
// exactly 0.
TEST_F(MarketScene, ExactCashBuysOneLotOfEachKindAndLeavesNothing) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.card);
        // The store lives on between passes and build resets only the level and the cash. That is
        // enough here, because the rows that name a stock key each name a different one.
        build(0, 2);
        openMarket();
        const std::string card = std::string(kCards) + kind.card;
        const int price = kind.price(at(card));
        ASSERT_GT(price, 0);
        // Written after the market is open, since the price is only known once the card can be
        // read. The purchase has to go by the stored cash at the moment of the press.
        kvStore().setInt("TotalCoins", price);
        ASSERT_TRUE(press(card + "/Buy"));
        EXPECT_EQ(stored("TotalCoins"), 0);
        if (*kind.stockKey) {
            EXPECT_EQ(stored(kind.stockKey), 1);
            EXPECT_EQ(text(card + "/Owned"), "1");
        }
        EXPECT_FALSE(shown("Canvas/OutOfCash"));
        // The flying cash counts the payment down from the buy button.
        EXPECT_TRUE(shown("Canvas/FlyIns/Cash"));
        // The balance text follows the flying cash, not the store, so it gets 180 frames to count
        // down before it is compared.
        run(3.0f);
        EXPECT_EQ(text("Canvas/Balances/Cash/Value"), "0");
    }
}

// The other side of the edge: with one coin less than the price the purchase must be refused, and
// cash and stock must stay as they were. The events are cleared by each build, so the event found
// belongs to this pass.
TEST_F(MarketScene, ShortCashShowsTheNoticeSendsTheEventAndChangesNothing) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.card);
        build(0, 2);
        openMarket();
        const std::string card = std::string(kCards) + kind.card;
        const int price = kind.price(at(card));
        kvStore().setInt("TotalCoins", price - 1);
        // Accessories may start with some stock, so the count is compared with its earlier value
        // and not with 0.
        const int papersBefore = accessoryStock(1);
        // The press itself succeeds, because short cash doesn't disable the button; the refusal
        // comes from what the click runs.
        ASSERT_TRUE(press(card + "/Buy"));
        EXPECT_TRUE(shown("Canvas/OutOfCash"));
        EXPECT_TRUE(sent(kind.shortEvent));
        EXPECT_EQ(stored("TotalCoins"), price - 1);
        if (*kind.stockKey) {
            EXPECT_EQ(stored(kind.stockKey), 0);
        }
        // Water 2 and accessory 1 are the ones the table tries to buy. They are checked on each
        // pass, so a refused pot or seed may not touch them either.
        EXPECT_EQ(StaticVariables::GetWaterStock(2), 0.0f);
        EXPECT_EQ(accessoryStock(1), papersBefore);
    }
}

TEST_F(MarketScene, AWaterPackAddsItsLitresAndTheCardCountsBottles) {
    build(100);
    openMarket();
    const std::string card = std::string(kCards) + "Water/Water0";
    WaterCard* pack = at(card).getComponent<WaterCard>();
    pack->PerBottleLitre = 0.5f;
    pack->waterPackAmount = 4;
    ASSERT_TRUE(press(card + "/Buy"));
    EXPECT_FLOAT_EQ(kvStore().getFloat("Bottle0", 0), 2.0f);
    EXPECT_EQ(text(card + "/Owned"), "4");
    ASSERT_TRUE(press(card + "/Buy"));
    EXPECT_FLOAT_EQ(StaticVariables::GetWaterStock(0), 4.0f);
    EXPECT_EQ(text(card + "/Owned"), "8");
    EXPECT_EQ(stored("TotalCoins"), 100 - 2 * pack->itemPrice);
}

TEST_F(MarketScene, AnAccessoryPurchaseAddsTheCardsQuantity) {
    build(500);
    openMarket();
    const std::string card = std::string(kCards) + "Accessories/Accessory0";
    Accessory* papers = at(card).getComponent<Accessory>();
    // The scene may hand out some accessories at the start, so the expected count is built from
    // this value.
    const int before = accessoryStock(0);
    ASSERT_TRUE(press(card + "/Buy"));
    EXPECT_EQ(accessoryStock(0), before + papers->PurchaseQuanity);
    EXPECT_EQ(text(card + "/Owned"), std::to_string(before + papers->PurchaseQuanity));
    EXPECT_EQ(stored("TotalCoins"), 500 - papers->PurchasePrice);
    // The stock is the stored one: a fresh scene still has it (the card went with the old scene).
    const int quantity = papers->PurchaseQuanity;
    rebuild();
    EXPECT_EQ(accessoryStock(0), before + quantity);
}

TEST_F(MarketScene, CardsShowTheScenePricesAndTheOwnedStock) {
    // Stored before build, which writes only the tutorial flag, the level and the cash, so both
    // stocks are still there when the scene starts.
    kvStore().setInt("TotalPot3", 2);
    kvStore().setInt("TotalSeads5", 7);
    build(0);
    openMarket();
    StoreManager* store = StoreManager::Instance();
    ASSERT_NE(store, nullptr);
    // Card number i must show entry i of the store's price list, so reordering either the cards or
    // the list alone breaks the match.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(text(std::string(kCards) + "Pots/Pot" + std::to_string(i) + "/Price"),
                  std::to_string(store->PotPrice[static_cast<size_t>(i)]));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(text(std::string(kCards) + "Seeds/Seed" + std::to_string(i) + "/Price"),
                  std::to_string(store->SeedsPrice[static_cast<size_t>(i)]));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(text(std::string(kCards) + "Nutrients/Nutrient" + std::to_string(i) + "/Price"),
                  std::to_string(store->NutrientsPrice[static_cast<size_t>(i)]));
        EXPECT_EQ(text(std::string(kCards) + "Water/Water" + std::to_string(i) + "/Price"),
                  std::to_string(store->waterPrice[static_cast<size_t>(i)]));
    }
    EXPECT_EQ(text(std::string(kCards) + "Pots/Pot3/Owned"), "2");
    EXPECT_EQ(text(std::string(kCards) + "Seeds/Seed5/Owned"), "7");
}

TEST_F(MarketScene, TheCardPickedForAnAdKeepsItsBuyButtonWhileNoAdIsLoaded) {
    build(100);
    // Picked after the build and before the market opens, so the cards are first shown with these
    // two picks.
    StaticVariables::PotRV = 2;
    StaticVariables::NutrientRV = 1;
    openMarket();
    // Goes over all four cards of both kinds: only pot 2 and nutrient 1 may show the ad offer, and
    // none may lose its cash button.
    for (int i = 0; i < 4; ++i) {
        const std::string pot = std::string(kCards) + "Pots/Pot" + std::to_string(i);
        EXPECT_EQ(shown(pot + "/RV"), i == 2) << i;
        EXPECT_TRUE(shown(pot + "/Buy")) << i;
        const std::string n = std::string(kCards) + "Nutrients/Nutrient" + std::to_string(i);
        EXPECT_EQ(shown(n + "/RV"), i == 1) << i;
        EXPECT_TRUE(shown(n + "/Buy")) << i;
    }
    // No ad loaded: the offer opens the not-available panel and grants nothing.
    ASSERT_TRUE(press(std::string(kCards) + "Pots/Pot2/RV"));
    EXPECT_TRUE(shown("Canvas/RvNotAvailable"));
    // Stock and cash are both checked, so neither a free pot nor a charge for one goes unnoticed.
    EXPECT_EQ(stored("TotalPot2"), 0);
    EXPECT_EQ(stored("TotalCoins"), 100);

    // Before any pick was drawn every card sells for cash (the Basic pot is never ad-only).
    StaticVariables::PotRV = 0;
    StaticVariables::NutrientRV = 0;
    // Both picks are statics and outlive the scene, so they had to be put back by hand before the
    // fresh one is built.
    rebuild();
    openMarket();
    EXPECT_TRUE(shown(std::string(kCards) + "Pots/Pot0/Buy"));
    EXPECT_FALSE(shown(std::string(kCards) + "Pots/Pot0/RV"));
    EXPECT_TRUE(shown(std::string(kCards) + "Nutrients/Nutrient0/Buy"));
}

// The not-available panel's retry is bound by a request that finds no ad, never by a card
// being shown, so the market neither holds one nor leaves one behind.
TEST_F(MarketScene, AClosedMarketLeavesNoRetryGrantBehind) {
    build(100);
    openMarket();
    UIManager* ui = UIManager::Instance();
    EXPECT_EQ(ui->OnRetryRewardEvent.listenerCount(), 0u);
    ASSERT_TRUE(press("Canvas/StorePanel/Window/Close"));
    EXPECT_FALSE(shown("Canvas/StorePanel"));
    EXPECT_EQ(ui->OnRetryRewardEvent.listenerCount(), 0u);
}

TEST_F(MarketScene, TutorialLocksSeedsUntilThePotIsBought) {
    build(0, 0, true);
    kvStore().setInt("TotalCoins", 200);  // the first run starts from a wiped store
    // The tutorial opens the market itself (the HUD's button waits for its step).
    GameController::Instance()->ActiveStoreWithPanel(0);
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(shown(std::string(kCards) + "Seeds/Seed" + std::to_string(i) + "/Lock")) << i;
    EXPECT_TRUE(shown(std::string(kCards) + "Pots/Pot0/Overlay/Hand"));
    EXPECT_TRUE(shown(std::string(kCards) + "Pots/Pot1/Lock"));
    // The back button waits for the tutorial's purchase.
    EXPECT_FALSE(at("Canvas/StorePanel/Window/Close").getComponent<Button>()->interactable);

    ASSERT_TRUE(press(std::string(kCards) + "Pots/Pot0/Buy"));
    EXPECT_EQ(stored("potTutorial"), 1);
    EXPECT_EQ(stored("TotalPot0"), 1);
    EXPECT_FALSE(at(std::string(kCards) + "Pots/Pot0/Buy").getComponent<Button>()->interactable);
    EXPECT_TRUE(at("Canvas/StorePanel/Window/Close").getComponent<Button>()->interactable);
    EXPECT_TRUE(shown("Canvas/StorePanel/Window/BackHint"));

    // Reopened after the pot: seed 0 is lit with the hand, the rest stay locked.
    ASSERT_TRUE(press("Canvas/StorePanel/Window/Close"));
    GameController::Instance()->ActiveStoreWithPanel(3);
    EXPECT_TRUE(shown(std::string(kCards) + "Seeds/Seed0/Overlay/Hand"));
    EXPECT_FALSE(shown(std::string(kCards) + "Seeds/Seed0/Lock"));
    EXPECT_TRUE(shown(std::string(kCards) + "Seeds/Seed3/Lock"));
    ASSERT_TRUE(press(std::string(kCards) + "Seeds/Seed0/Buy"));
    EXPECT_EQ(stored("seadTutorial"), 1);
    EXPECT_EQ(stored("TotalSeads0"), 1);

    // Reaching for water marks the tutorial's watering step even when the cash is short; the
    // nutrient card then points at itself.
    ASSERT_TRUE(press("Canvas/StorePanel/Window/Close"));
    TutorialSteps* tutorial = TutorialSteps::Instance();
    ASSERT_NE(tutorial, nullptr);
    GameController::Instance()->ActiveStoreWithPanel(2);
    EXPECT_FALSE(shown(std::string(kCards) + "Nutrients/Nutrient0/Overlay/Hand"));
    kvStore().setInt("TotalCoins", 0);
    ASSERT_TRUE(press(std::string(kCards) + "Water/Water0/Buy"));
    EXPECT_TRUE(tutorial->watered);
    EXPECT_TRUE(shown("Canvas/OutOfCash"));
    at("Canvas/StorePanel").setActive(false);
    GameController::Instance()->ActiveStoreWithPanel(2);
    EXPECT_TRUE(shown(std::string(kCards) + "Nutrients/Nutrient0/Overlay/Hand"));
    EXPECT_TRUE(shown(std::string(kCards) + "Nutrients/Nutrient1/Lock"));
}

}  // namespace
}  // namespace markettest
