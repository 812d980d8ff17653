// The tabs and the scroll strip of the market and the upgrade shop, and opening the market on a
// tab from elsewhere in the game.
#include "core/GameController.h"
#include "market/Accessory.h"
#include "market/ShopPanelSelection.h"
#include "market/StoreManager.h"
#include "market/StorePanelSelection.h"
#include "market_fixture.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_rect.h"
#include "shop/Customer.h"
#include "shop/OfferPanel.h"
#include "ui/UIManager.h"

namespace markettest {
namespace {

// The tab numbers follow the tab buttons, not the order along the strip: moving right, the
// sections answer 0, 3, 1, 2 and 4. A position in the narrow gap before a section, such as 0.1915,
// or below zero gives -1, no tab at all. The pairs 0.191/0.1915 and 0.845/0.846 pin the borders
// from both sides.
TEST_F(MarketScene, MarketScrollPositionsMapToTabs) {
    struct Case {
        float position;
        int tab;
    } cases[] = {{0.0f, 0}, {0.191f, 0}, {0.1915f, -1}, {0.3f, 3}, {0.471f, 3}, {0.5f, 1},
                 {0.7f, 2}, {0.845f, 2}, {0.846f, 4},   {0.9f, 4}, {-0.1f, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(StorePanelSelection::tabAt(c.position), c.tab) << c.position;
}

// Here the index is the button's place under Tabs, which matches the strip from left to right, so
// child 1 is Seeds although tabAt calls that section 3.
TEST_F(MarketScene, TappingATabScrollsToItsSectionAndMarksIt) {
    build(0);
    openMarket();
    StorePanelSelection* tabs = StorePanelSelection::Instance();
    ASSERT_NE(tabs, nullptr);
    ScrollRect* strip = tabs->allContent.get();
    ASSERT_NE(strip, nullptr);
    const char* names[] = {"Pots", "Seeds", "Water", "Nutrients", "Accessories"};
    // Each start has to lie inside its own section. 0.846 is the first position that tabAt gives
    // to tab 4, while 0.845 still belongs to tab 2, so a start rounded down would mark the
    // neighbour.
    const float starts[] = {0.0f, 0.192f, 0.472f, 0.659f, 0.846f};
    for (int child = 0; child < 5; ++child) {
        SCOPED_TRACE(names[child]);
        ASSERT_TRUE(press("Canvas/StorePanel/Window/Tabs/Tab" + std::to_string(child)));
        EXPECT_FLOAT_EQ(strip->horizontalNormalizedPosition(), starts[child]);
        // The position is already set when the press returns, but the marks follow from the
        // per-frame scroll check, so frames must pass before they are read.
        run(2 * kFrame);
        // The frame's scroll check marks the tab the player tapped, and only that one.
        for (int other = 0; other < 5; ++other)
            EXPECT_EQ(at("Canvas/StorePanel/Window/Tabs/Tab" + std::to_string(other) + "/Mark")
                          .getComponent<Image>()
                          ->enabled(),
                      other == child)
                << other;
    }
}

// The argument is a tab number as tabAt reports it, so 3 lands on 0.192, the second section of the
// strip. The position is read without running a frame, so the call itself must have moved the
// strip.
TEST_F(MarketScene, TheGameOpensTheMarketOnATab) {
    build(0);
    EXPECT_FALSE(shown("Canvas/StorePanel"));
    // Tab button 3 is the seeds section (the grow room's missing-seed path).
    GameController::Instance()->ActiveStoreWithPanel(3);
    EXPECT_TRUE(shown("Canvas/StorePanel"));
    EXPECT_FLOAT_EQ(StorePanelSelection::Instance()->allContent->horizontalNormalizedPosition(),
                    0.192f);
    EXPECT_FALSE(shown("Canvas/PauseBtn"));
    EXPECT_FALSE(shown("Canvas/LevelBar"));
}

// Counterpart of the opening test: the two HUD objects that opening hides must both return on
// close.
TEST_F(MarketScene, ClosingTheMarketBringsBackTheHud) {
    build(0);
    openMarket();
    ASSERT_TRUE(press("Canvas/StorePanel/Window/Close"));
    EXPECT_FALSE(shown("Canvas/StorePanel"));
    EXPECT_TRUE(shown("Canvas/PauseBtn"));
    EXPECT_TRUE(shown("Canvas/LevelBar"));
}

// The upgrade shop has its own borders. Unlike the market's last section, which still holds at
// 0.9, this strip's last one has ended by then and gives -1.
TEST_F(MarketScene, UpgradeShopScrollAndTabs) {
    struct Case {
        float position;
        int tab;
    } cases[] = {{0.0f, 0}, {0.09f, 0}, {0.095f, -1}, {0.2f, 1},
                 {0.5f, 2}, {0.72f, 3}, {0.84f, 3},   {0.9f, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(ShopPanelSelection::tabAt(c.position), c.tab) << c.position;

    build(0);
    openUpgrades();
    EXPECT_TRUE(sent("Shop_Panel_Opened"));
    EXPECT_FALSE(shown("Canvas/ShopBtn"));
    ShopPanelSelection* shop = ShopPanelSelection::Instance();
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(press("Canvas/ShopPanel/Window/Tabs/Tab1"));
    // 0.11 is just past the gap that gives -1 at 0.095, so the tapped section is also the one the
    // scroll check finds.
    EXPECT_FLOAT_EQ(shop->allContent->horizontalNormalizedPosition(), 0.11f);
    EXPECT_TRUE(sent("Grow_Room_Items_Seen"));
    // The strip is moved without a tap, as a drag would do. One frame is enough for ActivePanelid
    // to follow, and 0.5 maps to tab 2 in the table above.
    shop->allContent->setHorizontalNormalizedPosition(0.5f);
    run(kFrame);
    EXPECT_EQ(shop->ActivePanelid, 2);
    // The free-cash card shows what an ad pays at this level.
    EXPECT_EQ(text(std::string(kUpgrades) + "Cash/AdCash/Amount"), "75");

    ASSERT_TRUE(press("Canvas/ShopPanel/Window/Close"));
    EXPECT_FALSE(shown("Canvas/ShopPanel"));
    EXPECT_TRUE(shown("Canvas/ShopBtn"));
    EXPECT_TRUE(shown("Canvas/PauseBtn"));
}

// Closing the shop depends on how it was opened. Through ToShop the market is hidden and must come
// back; from the HUD there is nothing to bring back. Both run in one scene, so a return remembered
// from the first visit would show up in the second.
TEST_F(MarketScene, TheUpgradeShopStandsInForTheMarketAndHandsItBack) {
    build(0);
    openMarket();
    ASSERT_TRUE(press("Canvas/StorePanel/Window/ToShop"));
    EXPECT_FALSE(shown("Canvas/StorePanel"));
    EXPECT_TRUE(shown("Canvas/ShopPanel"));
    ASSERT_TRUE(press("Canvas/ShopPanel/Window/Close"));
    EXPECT_FALSE(shown("Canvas/ShopPanel"));
    EXPECT_TRUE(shown("Canvas/StorePanel"));
    // Opened from the HUD with no market up, closing it brings no market.
    ASSERT_TRUE(press("Canvas/StorePanel/Window/Close"));
    openUpgrades();
    ASSERT_TRUE(press("Canvas/ShopPanel/Window/Close"));
    EXPECT_FALSE(shown("Canvas/StorePanel"));
}

// Both offer panels lead to the accessories tab, but the lit card is chosen differently: an
// accessory order lights the card of its orderID (2 here), while a joint order lights card 0.
TEST_F(MarketScene, TheOfferPanelsMarketButtonsPointAtTheMissingAccessory) {
    build(0, 2);
    GameController* gm = GameController::Instance();
    UIManager* ui = UIManager::Instance();
    ASSERT_TRUE(gm && ui);
    ASSERT_GE(gm->AccessoryItems.size(), 3u);
    struct Case {
        PurchaseType kind;
        int orderId;
        const char* button;
        int highlighted;
    } cases[] = {{PurchaseType::Accessory, 2, "Canvas/ShopPanels/OfferPanel/Window/InApp", 2},
                 {PurchaseType::Joint, 0, "Canvas/ShopPanels/JointOfferPanel/Window/Restock", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Strain 0 gets a stored count of 5 while all accessories drop to zero, so what the order
        // lacks is the accessory.
        kvStore().setInt(gm->BMItems1[0].MyPrefName, 5);
        gm->BMItems1[0].UpdateMyPrefData(0, false);
        for (AccessoryItem& item : gm->AccessoryItems) item.setQuantity(0);
        GameObject& body = engine->createObject("Buyer");
        Customer& customer = body.addComponent<Customer>();
        customer.currentPurchaseType = c.kind;
        customer.customerDetail.orderID = c.orderId;
        customer.customerDetail.orderAmount = 1;
        gm->currentCustomer = Ref<Customer>(&customer);
        // Every card lit first, as a tutorial highlight could leave them.
        for (auto& card : StoreManager::Instance()->AccessoryCards)
            card->getComponent<Accessory>()->Overlay->setActive(true);
        shop::SetOfferPanelDetails(*ui, customer);
        shop::ToggleOfferPanel(*ui, true);
        ASSERT_TRUE(press(c.button));
        EXPECT_TRUE(shown("Canvas/StorePanel"));
        const auto& cards = StoreManager::Instance()->AccessoryCards;
        // Since every overlay was lit beforehand, this loop proves that the other cards are
        // switched off as well as that the right one is on. Starting from dark cards, a missing
        // reset would go unnoticed.
        for (int i = 0; i < static_cast<int>(cards.size()); ++i)
            EXPECT_EQ(
                cards[static_cast<size_t>(i)]->getComponent<Accessory>()->Overlay->activeSelf(),
                i == c.highlighted)
                << i;
        EXPECT_FLOAT_EQ(StorePanelSelection::Instance()->allContent->horizontalNormalizedPosition(),
                        StorePanelSelection::sectionPosition(4));
        // Each pass has to leave the scene as it found it. With the market still open, the next
        // pass would find StorePanel shown whatever its button did. The customer reference is
        // cleared before its object is destroyed, and the extra frame lets the deferred destroy
        // finish before the next Buyer is created.
        ASSERT_TRUE(press("Canvas/StorePanel/Window/Close"));
        shop::ToggleOfferPanel(*ui, false);
        gm->currentCustomer = nullptr;
        engine->destroy(body);
        run(kFrame);
    }
}

// A line fails the test only if it names one of these panels and also carries a problem phrase, so
// a "not found" about some other part of the game is left to other tests.
TEST_F(MarketScene, TheHudPanelsResolveEveryReference) {
    build(0);
    for (const auto& l : lines) {
        const bool ours = l.find("StorePanel") != std::string::npos ||
                          l.find("ShopPanel") != std::string::npos ||
                          l.find("Market") != std::string::npos;
        const bool problem = l.find("not found") != std::string::npos ||
                             l.find("not resolved") != std::string::npos ||
                             l.find("no operation") != std::string::npos ||
                             l.find("unknown") != std::string::npos;
        EXPECT_FALSE(ours && problem) << l;
    }
}

}  // namespace
}  // namespace markettest
