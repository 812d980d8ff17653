// Room upgrades through the shipped upgrade shop: bought once for cash, stored, shown, switched
// on for the plants, and shown again at the next scene start.
#include "core/GameController.h"
#include "market/GrowRoomUpgrades.h"
#include "market/MarketShared.h"
#include "market/UpgradesManager.h"
#include "market_fixture.h"
#include "ui/UIManager.h"

namespace markettest {
namespace {

std::string growCard(int id) {
    return std::string(kUpgrades) + "GrowRoom/Grow" + std::to_string(id);
}
std::string shopCard(int id) {
    return std::string(kUpgrades) + "ShopRoom/Shop" + std::to_string(id);
}

// Follows one purchase through all its effects: cash, stored flag, plant flag, scene object,
// events and camera. The scene is built on level 2, which the event names show as 3.
TEST_F(MarketScene, AGrowRoomUpgradeIsBoughtOnceAndWorksForThePlants) {
    build(0, 2);
    UpgradesManager* upgrades = UpgradesManager::Instance();
    ASSERT_NE(upgrades, nullptr);
    const int price = upgrades->GrowItemsPrices[0];
    // The balance is set after the build because the price comes from the scene's manager. Having
    // exactly the price makes the expected remainder 0 and covers the border where cash equals
    // cost.
    kvStore().setInt("TotalCoins", price);
    EXPECT_FALSE(shown("Market/GrowRoomUpgrades/CO2Cylinder"));
    EXPECT_FALSE(GameController::Instance()->UpgradesCheck[0]);

    openUpgrades();
    ASSERT_TRUE(press(growCard(0) + "/Buy"));
    EXPECT_EQ(stored("TotalCoins"), 0);
    EXPECT_EQ(stored("GrowItem0"), 1);
    EXPECT_TRUE(GameController::Instance()->UpgradesCheck[0]);
    EXPECT_TRUE(shown("Market/GrowRoomUpgrades/CO2Cylinder"));
    // A successful purchase closes the shop by itself, which is why the panel is opened again
    // below before the card is examined.
    EXPECT_FALSE(shown("Canvas/ShopPanel"));
    EXPECT_TRUE(sent("Shop_ItemPurchase_Attempted_GrowRoom_ItemName_CO2Cylinder"));
    EXPECT_TRUE(sent("Shop_ItemPurchase_Level_3_Sucess_GrowRoom_ItemName_CO2Cylinder"));
    EXPECT_TRUE(logged("ItemID: 0"));
    // The camera flies to the new cylinder.
    run(1.5f);
    // Only x and z are compared, each within 0.05; the height of the player's body against the
    // view point is left open.
    const Vec3 body = at("Player").transform().position();
    const Vec3 view = at("Market/GrowRoomUpgrades/CO2Cylinder/View").transform().position();
    EXPECT_NEAR(body.x, view.x, 0.05f);
    EXPECT_NEAR(body.z, view.z, 0.05f);

    // Reopened, the card is in its bought state and can't be bought again.
    openUpgrades();
    // The bought look replaces the price and its icon, and the button stops responding. Card 1
    // must stay interactable, which shows that the state belongs to the single card and not to the
    // whole section.
    Button* buy = at(growCard(0) + "/Buy").getComponent<Button>();
    EXPECT_FALSE(buy->interactable);
    EXPECT_TRUE(shown(growCard(0) + "/Buy/Bought"));
    EXPECT_FALSE(shown(growCard(0) + "/Buy/Price"));
    EXPECT_FALSE(shown(growCard(0) + "/Buy/PriceHolder/Icon"));
    EXPECT_TRUE(at(growCard(1) + "/Buy").getComponent<Button>()->interactable);
}

// The view after a purchase hides the HUD, so the Back button is the player's way to get it back.
TEST_F(MarketScene, TheBackButtonOfAnUpgradeViewBringsTheHudBack) {
    build(0, 2);
    UpgradesManager* upgrades = UpgradesManager::Instance();
    ASSERT_NE(upgrades, nullptr);
    kvStore().setInt("TotalCoins", upgrades->GrowItemsPrices[0]);
    openUpgrades();
    ASSERT_TRUE(press(growCard(0) + "/Buy"));
    run(1.5f);
    EXPECT_FALSE(shown("Canvas/MarketBtn"));
    EXPECT_FALSE(shown("Canvas/RP/Bar"));
    // Set by hand so that the last check means something: Back has to clear the flag, not merely
    // find it false.
    GameController::Instance()->HidepickUpButton = true;
    ASSERT_TRUE(press("Canvas/BackBtn"));
    EXPECT_FALSE(shown("Canvas/BackBtn"));
    EXPECT_TRUE(shown("Canvas/MarketBtn"));
    EXPECT_TRUE(shown("Canvas/RP/Bar"));
    EXPECT_TRUE(shown("Canvas/RP/Value"));
    EXPECT_FALSE(GameController::Instance()->HidepickUpButton);
}

// The flags are stored before the build, since a scene reads its bought upgrades as it starts.
// Grow items and shop items have separate keys, so ShopItem2 must not raise plant flag 2.
TEST_F(MarketScene, ASceneStartShowsEveryBoughtUpgradeAndNoOther) {
    kvStore().setInt("GrowItem1", 1);
    kvStore().setInt("GrowItem7", 1);
    kvStore().setInt("ShopItem2", 1);
    build(0);
    const auto& check = GameController::Instance()->UpgradesCheck;
    for (size_t i = 0; i < check.size(); ++i) EXPECT_EQ(check[i], i == 1 || i == 7) << i;
    EXPECT_TRUE(shown("Market/GrowRoomUpgrades/AirConditioner"));
    EXPECT_FALSE(shown("Market/GrowRoomUpgrades/CO2Cylinder"));
    // Ids 6 to 9 are the LEDs, one per shelf, so GrowItem7 lights the second shelf, Shelf1, and
    // leaves Shelf0 dark. Its fan is a separate upgrade and stays off.
    EXPECT_TRUE(shown("GrowRoom/Shelf1/Light"));
    EXPECT_FALSE(shown("GrowRoom/Shelf0/Light"));
    EXPECT_FALSE(shown("GrowRoom/Shelf1/Fan"));
    EXPECT_TRUE(shown("Market/ShopUpgrades/ShowcaseShelf"));
    EXPECT_FALSE(shown("Market/ShopUpgrades/SofaSet"));
}

// One coin short must leave the stored flag, the balance and the scene object untouched and keep
// the shop open for another try.
TEST_F(MarketScene, ShortCashKeepsTheUpgradeForSale) {
    build(0, 2);
    const int price = UpgradesManager::Instance()->ShopItemsPrices[1];
    kvStore().setInt("TotalCoins", price - 1);
    openUpgrades();
    ASSERT_TRUE(press(shopCard(1) + "/Buy"));
    EXPECT_TRUE(shown("Canvas/OutOfCash"));
    EXPECT_TRUE(sent("OutOffCash_Level_3_ItemName_VendingMachine"));
    EXPECT_TRUE(sent("Shop_ItemPurchase_Level_3_Attempted_WeedShop_ItemName_VendingMachine"));
    EXPECT_TRUE(logged("You Don't have enough cash to buy this item "));
    EXPECT_EQ(stored("ShopItem1"), 0);
    EXPECT_EQ(stored("TotalCoins"), price - 1);
    EXPECT_FALSE(shown("Market/ShopUpgrades/VendingMachine"));
    EXPECT_TRUE(shown("Canvas/ShopPanel"));

    // The same open card is pressed again with the exact price, so the earlier refusal must not
    // have blocked it, and the new balance must count without reopening the shop.
    kvStore().setInt("TotalCoins", price);
    ASSERT_TRUE(press(shopCard(1) + "/Buy"));
    EXPECT_EQ(stored("ShopItem1"), 1);
    EXPECT_TRUE(shown("Market/ShopUpgrades/VendingMachine"));
    EXPECT_TRUE(sent("Shop_ItemPurchase_Sucess_ShopRoom_ItemName_VendingMachine"));
    EXPECT_TRUE(sent("Shop_ItemPurchase_Level_3_Sucess_WeedShop_ItemName_VendingMachine"));
}

TEST_F(MarketScene, FansShareOnePriceLedsAnotherAndPricesShowInThousands) {
    build(0);
    openUpgrades();
    const auto& prices = UpgradesManager::Instance()->GrowItemsPrices;
    for (int id = 0; id < 10; ++id) {
        // Ten cards share four prices: ids 0 and 1 have their own entries, 2 to 5 use entry 2 and
        // 6 to 9 use entry 3. Card 5, for example, costs prices[2] and card 6 costs prices[3].
        const int entry = id < 2 ? id : (id <= 5 ? 2 : 3);
        GrowRoomUpgrades* card = at(growCard(id)).getComponent<GrowRoomUpgrades>();
        EXPECT_EQ(card->itemPrice, prices[static_cast<size_t>(entry)]) << id;
        EXPECT_EQ(text(growCard(id) + "/Buy/Price"), market::shortPrice(card->itemPrice)) << id;
    }
    // Thousands are cut off, not rounded: 1500 becomes "1K" and 2500 becomes "2K". Below 1000 the
    // number is written out, so 999 keeps its digits.
    struct Case {
        int price;
        const char* shown;
    } cases[] = {{2500, "2K"}, {999, "999"}, {1000, "1K"}, {1500, "1K"}, {25000, "25K"}, {0, "0"}};
    for (const Case& c : cases) EXPECT_EQ(market::shortPrice(c.price), c.shown) << c.price;
}

// The flag is stored after the build, so it is there when the shop opens, yet in the tutorial the
// card must go on showing its price.
TEST_F(MarketScene, InTheTutorialCardsDoNotShowTheirBoughtState) {
    build(0, 0, true);
    kvStore().setInt("GrowItem0", 1);
    UIManager::Instance()->ShopBtnFunction();
    EXPECT_FALSE(shown(growCard(0) + "/Buy/Bought"));
    EXPECT_TRUE(shown(growCard(0) + "/Buy/Price"));
}

// Card ids run from 0 to 9, so 10 is the first one past the end. It must be logged and must not
// switch on any plant flag.
TEST_F(MarketScene, AnItemIdBeyondThePlantFlagsIsRefused) {
    build(0);
    UpgradesManager::Instance()->checkOn(10);
    EXPECT_TRUE(logged("ItemID is not available: 10"));
    for (bool on : GameController::Instance()->UpgradesCheck) EXPECT_FALSE(on);
}

}  // namespace
}  // namespace markettest
