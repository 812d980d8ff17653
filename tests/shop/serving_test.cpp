// Customers walking on the shop's navigation mesh, waiting, being served, haggled with,
// rejected and lost, with the balances and stock the sale moves.
#include "platform/ui/image.h"
#include "platform/world/first_person_controller.h"
#include "platform/world/nav_mesh_agent.h"
#include "shop/OfferPanel.h"
#include "shop/OnEnableDisableEvent.h"
#include "shop_fixture.h"

using namespace shoptest;

namespace {
constexpr const char* kPanel = "Canvas/ShopPanels/OfferPanel";
constexpr const char* kWin = "Canvas/ShopPanels/OfferPanel/Window/";
// The result is a temporary string. Passing w(...).c_str() straight into a call works because the
// temporary lives to the end of the full expression; a stored pointer would dangle.
std::string w(const char* leaf) {
    return std::string(kWin) + leaf;
}
}  // namespace

// Adds a customer with a known order and two ways to act on it: tap fires the customer's own
// event, click presses a panel button by its path. The usual order is build, startQuiet, stock,
// then customers, since frontCustomer reads the price table of the built gm.
class Serving : public ShopScene {
  protected:
    // A weed customer of `grams` grams of strain 0 waiting at the front slot it walked to.
    Customer& frontCustomer(int grams, float offer = 57.9f) {
        Customer& c = spawn();
        EXPECT_TRUE(waiting(c));
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function must
        // return a reference. A customer that does not arrive is reported and the test goes on.
        EXPECT_TRUE(c.atFrontSlot());
        // By the time it waits, the customer has an order of its own, as the first test checks.
        // Writing the fields after the wait replaces it with numbers the tests can calculate from.
        c.currentPurchaseType = PurchaseType::Weed;
        c.customerDetail.orderID = 0;
        c.customerDetail.orderAmount = grams;
        // Holds the fair value of the whole order, not of one gram: at a fair price of 6, 5 grams
        // give 30.
        c.customerDetail.pricePerGram = gm->BMItems1[0].fairPrice * grams;
        c.customerDetail.customerOfferPrice = offer;
        c.customerDetail.custPercentage = 0;
        return c;
    }
    // The customer must accept a tap at this moment, which the flag tells. A failed ASSERT leaves
    // only this helper, so the event is not fired but the calling test runs on.
    void tap(Customer& c) {
        ASSERT_TRUE(serving(c).IsEventOnCustomer);
        serving(c).CustomerEvent.invoke();
    }
    void click(const std::string& path) {
        EXPECT_TRUE(find(path.c_str())->getComponent<Button>()->click()) << path;
    }
};

TEST_F(Serving, ACustomerWalksToAFrontSlotOrdersAndShowsItsBubble) {
    build(1);
    startQuiet();
    Customer& c = spawn();
    EXPECT_EQ(c.customerCurrentState, customerState::walkIn);  // after its first frame
    ASSERT_TRUE(waiting(c));
    EXPECT_TRUE(c.atFrontSlot());
    EXPECT_FALSE(c.agent->isActiveAndEnabled());
    EXPECT_TRUE(serving(c).isActiveAndEnabled());
    EXPECT_TRUE(c.bubbleCanvas->child(0)->activeSelf());
    EXPECT_TRUE(c.bubbleCanvas->child(1)->activeSelf());  // the patience bar runs
    EXPECT_FALSE(c.customerDetail.orderName.empty());
    EXPECT_GT(c.customerDetail.orderAmount, 0);
    const Vec3 slot = gm->emptySlots[static_cast<std::size_t>(c.customerDetail.waitingSlotNum)]
                          .Slot->transform()
                          .position();
    EXPECT_LT(glm::length(c.transform().position() - slot), 0.6f);
    EXPECT_TRUE(gm->emptySlots[static_cast<std::size_t>(c.customerDetail.waitingSlotNum)].occupied);
}

// A sale has two steps. Accept takes the grams and one energy and writes the offer keys at once;
// the cash and 10 reputation come with OK on the popup. Here 5 g of 7 g are sold, which leaves 2
// g.
TEST_F(Serving, AcceptingAWeedOrderTakesStockAndTheConfirmPays) {
    build(1);
    startQuiet();
    kvStore().setInt("PlayerRP", 0);
    gm->RP = 0;
    setGrams(0, 7);
    Customer& c = frontCustomer(5);
    const int energy = stored("TotalEnergy");
    tap(c);
    EXPECT_EQ(c.customerCurrentState, customerState::orderServing);
    EXPECT_TRUE(shown(kPanel));
    EXPECT_EQ(gm->currentCustomer.get(), &c);
    EXPECT_EQ(text(w("CustomerOffer").c_str()), "$ 57");
    EXPECT_EQ(text(w("OrderAmount").c_str()), " 5g");
    EXPECT_EQ(text(w("PricePerGram").c_str()), "$ 6  per gram");
    click(w("Accept"));
    EXPECT_EQ(grams(0), 2);
    EXPECT_EQ(stored("TotalEnergy"), energy - 1);
    EXPECT_EQ(stored("totalCustomerServed"), 1);
    // The offer is cut to whole dollars before it is doubled: 57.9 gives 57 and then 114, where
    // doubling first would give 115.
    EXPECT_EQ(stored("CustomerofferSingle"), 57);
    EXPECT_EQ(stored("CustomerofferDouble"), 114);
    EXPECT_EQ(stored("TypeWeed"), 1);
    EXPECT_FALSE(shown(kPanel));

    run(2.5f);
    ASSERT_TRUE(shown("Canvas/ShopPanels/Accepted"));
    EXPECT_EQ(c.customerCurrentState, customerState::walkOut);
    EXPECT_EQ(gm->currentCustomer.get(), nullptr);
    const int cash = stored("TotalCoins");
    click("Canvas/ShopPanels/Accepted/Window/OK");
    EXPECT_EQ(stored("TotalCoins"), cash + 57);
    EXPECT_EQ(stored("PlayerRP"), 10);
    EXPECT_FALSE(shown("Canvas/ShopPanels/Accepted"));
    // The customer reaches the exit and leaves the shop list.
    Ref<Customer> ref(&c);
    // The reference turns false once the customer object is destroyed, which ends the wait before
    // the limit of 40 seconds. After this line c must not be used.
    ASSERT_TRUE(runUntil([&] { return !ref; }, 40));
    EXPECT_TRUE(gm->activeCustomersInGame.empty());
}

// With 3 g in stock for an order of 5 g, the panel hides Accept and Negotiate. Forcing the
// acceptance takes no grams but still costs one energy, and it puts the customer back to waiting
// with its patience running, so that a second tap works.
TEST_F(Serving, ShortStockShowsTheNoticeAndTheCustomerWaitsAgain) {
    build(1);
    startQuiet();
    setGrams(0, 3);
    Customer& c = frontCustomer(5);
    const int energy = stored("TotalEnergy");
    tap(c);
    EXPECT_FALSE(shown(w("Accept").c_str()));
    EXPECT_FALSE(shown(w("Negotiate").c_str()));
    EXPECT_TRUE(shown(w("BudRV").c_str()));
    EXPECT_TRUE(shown(w("OutOfStock").c_str()));
    serving(c).AcceptOrder();  // the hand-over path, which does not look at the buttons
    EXPECT_EQ(grams(0), 3);
    EXPECT_EQ(stored("TotalEnergy"), energy - 1);
    EXPECT_TRUE(shown("Canvas/ShopPanels/NotEnoughitems"));
    EXPECT_EQ(c.customerCurrentState, customerState::orderWait);
    EXPECT_TRUE(serving(c).IsEventOnCustomer);
    EXPECT_TRUE(c.patienceRunning());
    tap(c);
    EXPECT_EQ(c.customerCurrentState, customerState::orderServing);
}

// Percentages lose their fraction towards zero: -15.6 reads -15 and 12.9 reads 12. Below zero the
// text is red, above it green. Zero hides the text, so wording and colour are not compared in that
// case.
TEST_F(Serving, ProfitTextSignAndVisibility) {
    build(1);
    startQuiet();
    setGrams(0, 10);
    Customer& c = frontCustomer(2);
    struct Case {
        float percentage;
        const char* text;
        bool shown;
        Color color;
    };
    for (const Case& k :
         {Case{-15.6f, "[-15% ]", true, Color::red()}, Case{0.0f, "", false, Color::green()},
          Case{12.9f, "[12% ]", true, Color::green()}}) {
        c.customerDetail.custPercentage = k.percentage;
        shop::SetOfferPanelDetails(*ui, c);
        Text& t = *find(w("ProfitText").c_str())->getComponent<Text>();
        EXPECT_EQ(t.enabled(), k.shown) << k.percentage;
        if (k.shown) {
            EXPECT_EQ(t.text, k.text);
            EXPECT_EQ(t.color, k.color);
        }
    }
}

// Takes the joint panel through missing papers, missing bud and full stock, then an accessory
// order through the ordinary panel. No tap is made, so the current customer is set by hand.
TEST_F(Serving, JointAndAccessoryPanels) {
    build(1);
    startQuiet();
    Customer& c = frontCustomer(1);
    c.currentPurchaseType = PurchaseType::Joint;
    c.customerDetail.orderName = "ROLLED CIGARETTE & SOUR DIESEL";
    gm->currentCustomer = Ref<Customer>(&c);
    const char* J = "Canvas/ShopPanels/JointOfferPanel/Window/";
    auto jp = [&](const char* leaf) { return std::string(J) + leaf; };
    // 3 g cover the 2 g of a joint, but there is no paper: Accept stays visible and cannot be
    // pressed, and Restock appears.
    setGrams(0, 3);
    gm->AccessoryItems[0].setQuantity(0);
    shop::SetOfferPanelDetails(*ui, c);
    EXPECT_TRUE(shown(jp("Accept").c_str()));
    EXPECT_FALSE(button(jp("Accept").c_str()).interactable);
    EXPECT_TRUE(shown(jp("Restock").c_str()));
    EXPECT_TRUE(shown(jp("OutOfStock").c_str()));
    EXPECT_EQ(text("Canvas/ShopPanels/AcceptedJoint/Window/OrderName1"), "SOUR DIESEL");
    EXPECT_EQ(text(jp("BudMarketRate").c_str()), "Market Rate : $6 per gram");
    // 1 g is below the 2 g a joint takes, so this time Accept is hidden and BudVideo is shown.
    setGrams(0, 1);
    shop::SetOfferPanelDetails(*ui, c);
    EXPECT_FALSE(shown(jp("Accept").c_str()));
    EXPECT_TRUE(shown(jp("BudVideo").c_str()));

    // A joint takes 2 g and one paper, whatever its amount.
    setGrams(0, 5);
    gm->AccessoryItems[0].setQuantity(3);
    shop::SetOfferPanelDetails(*ui, c);
    ASSERT_TRUE(ui->hasQuantity);
    // The bud, the joint and the hand-over are accepted in this order. Together they take 2 g of 5
    // g and one paper of 3, leaving 3 g and 2 papers.
    serving(c).AcceptJointBudOrder();
    serving(c).AcceptJointOrder();
    gm->AcceptOrder();  // the hand-over
    EXPECT_EQ(grams(0), 3);
    EXPECT_EQ(gm->AccessoryItems[0].Quantity(), 2);
    EXPECT_EQ(stored("TypeWeed"), 0);

    // An accessory in stock: accept usable, no negotiate, no market button.
    Customer& a = frontCustomer(1);
    a.currentPurchaseType = PurchaseType::Accessory;
    a.customerDetail.orderID = 2;
    gm->AccessoryItems[2].setQuantity(1);
    gm->currentCustomer = Ref<Customer>(&a);
    shop::SetOfferPanelDetails(*ui, a);
    EXPECT_TRUE(button(w("Accept").c_str()).interactable);
    EXPECT_FALSE(shown(w("Negotiate").c_str()));
    EXPECT_FALSE(shown(w("InApp").c_str()));
    EXPECT_EQ(ui->OnRetryRewardEvent.listenerCount(), 0u);  // no grams reward for an accessory
}

TEST_F(Serving, HagglingCostsTwoGoldOncePerOpening) {
    build(1);
    startQuiet();
    setGrams(0, 10);
    kvStore().setInt("TotalGold", 2);
    Customer& c = frontCustomer(2, 80);
    c.customerDetail.pricePerGram = 100;
    tap(c);
    click(w("Negotiate"));
    EXPECT_EQ(stored("TotalGold"), 0);
    // A haggle has to raise the offer of 80 by 30 to 69 percent, to between 104 and 135.2. The
    // margin of 0.001 absorbs float rounding.
    EXPECT_GE(c.customerDetail.customerOfferPrice, 80 * 1.3f - 1e-3f);
    EXPECT_LE(c.customerDetail.customerOfferPrice, 80 * 1.69f + 1e-3f);
    EXPECT_FALSE(button(w("Negotiate").c_str()).interactable);  // the refill keeps it spent
    EXPECT_TRUE(serving(c).StopOffertime);

    // Without gold: the out-of-gold panel, and the customer can be tapped again.
    kvStore().setInt("TotalGold", 1);
    // Called directly, because the button is spent after the first haggle. 1 gold does not meet
    // the price of 2, so nothing is taken and the customer goes back to waiting.
    serving(c).NegotiateOrder();
    EXPECT_TRUE(outOfGold->activeSelf());
    EXPECT_EQ(stored("TotalGold"), 1);
    EXPECT_EQ(c.customerCurrentState, customerState::orderWait);
    EXPECT_TRUE(serving(c).IsEventOnCustomer);
    tap(c);
    EXPECT_TRUE(button(w("Negotiate").c_str()).interactable);  // a new opening
}

// Rejecting has two steps as well: the button costs one energy at once, and OK on the popup takes
// 5 reputation, from 20 down to 15.
TEST_F(Serving, RejectingCostsEnergyAndTheConfirmTakesReputation) {
    build(1);
    startQuiet();
    setGrams(0, 10);
    kvStore().setInt("PlayerRP", 20);
    gm->RP = 20;
    Customer& c = frontCustomer(2);
    const int energy = stored("TotalEnergy");
    tap(c);
    click(w("Reject"));
    EXPECT_EQ(stored("TotalEnergy"), energy - 1);
    EXPECT_FALSE(shown(kPanel));
    EXPECT_EQ(stored("PlayerRP"), 20);  // only on the popup's OK
    run(1.2f);
    ASSERT_TRUE(shown("Canvas/ShopPanels/Rejected"));
    run(1.0f);
    EXPECT_EQ(c.customerCurrentState, customerState::walkOut);
    EXPECT_FALSE(gm->emptySlots[0].occupied && gm->emptySlots[2].occupied &&
                 gm->emptySlots[4].occupied);
    click("Canvas/ShopPanels/Rejected/Window/OK");
    EXPECT_EQ(stored("PlayerRP"), 15);
}

// Running out of patience needs no popup: one energy and 5 reputation are gone before the customer
// starts to walk out.
TEST_F(Serving, ALoneCustomerLeavesAfterItsPatience) {
    build(1);
    startQuiet();
    kvStore().setInt("PlayerRP", 30);
    gm->RP = 30;
    Customer& c = spawn();
    // The bar shows the time left as a share of waitTime, so both values are set alike: 15 of 30
    // seconds later it stands at 0.5.
    c.customerDetail.waitTime = 30;
    c.setWaitTime(30);
    ASSERT_TRUE(waiting(c));
    const int energy = stored("TotalEnergy");
    Image* bar = c.customerDetail.waitTimebar.get();
    ASSERT_NE(bar, nullptr);
    run(15);
    EXPECT_NEAR(bar->fillAmount(), 0.5f, 0.05f);
    EXPECT_EQ(c.customerCurrentState, customerState::orderWait);
    run(16.5f);
    EXPECT_EQ(stored("TotalEnergy"), energy - 1);
    EXPECT_EQ(stored("PlayerRP"), 25);
    run(2.0f);
    EXPECT_EQ(c.customerCurrentState, customerState::walkOut);
    EXPECT_EQ(c.customerDetail.waitingSlotNum, -1);
}

TEST_F(Serving, PatienceNeverRunsOutInTheTutorial) {
    build(0, false);
    startQuiet();
    gm->totalWeedExtract = 1;
    Customer& c = spawn();
    c.customerDetail.waitTime = 5;
    c.setWaitTime(5);
    ASSERT_TRUE(waiting(c));
    EXPECT_EQ(c.customerDetail.waitingSlotNum, 2);  // the tutorial's slot
    // Four times the patience of 5 seconds, and still the customer waits with its bar at three
    // quarters or more.
    run(20);
    EXPECT_EQ(c.customerCurrentState, customerState::orderWait);
    EXPECT_GE(c.customerDetail.waitTimebar->fillAmount(), 0.75f);
    // The offer panel's clock, which holds still in the tutorial, is not shown.
    c.customerDetail.orderID = 0;
    serving(c).CustomerEvent.invoke();
    ASSERT_TRUE(shown(kPanel));
    EXPECT_FALSE(shown(w("WaitTime").c_str()));
    EXPECT_FALSE(shown(w("ClockBar").c_str()));
}

// Slots come in pairs: an even one at the counter and the odd one behind it, such as 2 and 3. With
// the three front slots taken and two customers behind, one of those gives up and a front one
// leaves; each departure has to free the right slot, and the second moves the follower up.
TEST_F(Serving, TheQueueMovesUpAndALeavingCustomerNeverComesBack) {
    build(1);
    startQuiet();
    // Fill the front slots so the next arrivals queue behind.
    std::vector<Customer*> front;
    for (int i = 0; i < 3; ++i) {
        front.push_back(&spawn());
        run(2);
    }
    for (Customer* f : front) ASSERT_TRUE(waiting(*f));
    Customer& back = spawn();
    run(2);
    Customer& back2 = spawn();
    const bool backArrived = waiting(back);
    if (!backArrived)
        ADD_FAILURE() << "state " << static_cast<int>(back.customerCurrentState) << " slot "
                      << back.customerDetail.waitingSlotNum << " at "
                      << back.transform().position().x << "," << back.transform().position().z
                      << " left " << back.agent->remainingDistance() << " pending "
                      << back.agent->pathPending();
    ASSERT_TRUE(backArrived);
    ASSERT_TRUE(waiting(back2));
    ASSERT_EQ(back.customerDetail.waitingSlotNum % 2, 1);
    EXPECT_FALSE(back.bubbleCanvas->child(0)->activeSelf());  // no bubble behind the counter
    EXPECT_FALSE(serving(back).isActiveAndEnabled());

    // The back customer of the other pair runs out of patience: it frees its own slot only.
    const int slot2 = back2.customerDetail.waitingSlotNum;
    back2.setWaitTime(0);
    run(3.5f);
    EXPECT_EQ(back2.customerCurrentState, customerState::walkOut);
    // The number saved in slot2 is needed here, because the customer's own is -1 once it leaves.
    EXPECT_FALSE(gm->emptySlots[static_cast<std::size_t>(slot2)].occupied);
    EXPECT_EQ(back2.customerDetail.waitingSlotNum, -1);

    // The front customer of the first pair leaves: the one behind walks up and orders again.
    const int backSlot = back.customerDetail.waitingSlotNum;
    Customer* ahead = nullptr;
    // The test does not assume that slots are given out in order of arrival, so it finds the
    // customer ahead by its slot number.
    for (Customer* f : front)
        if (f->customerDetail.waitingSlotNum == backSlot - 1) ahead = f;
    ASSERT_NE(ahead, nullptr);
    const std::string firstOrder =
        back.customerDetail.orderName + std::to_string(back.customerDetail.orderAmount);
    // Called directly to skip the panel and the click. The slots change hands inside this call, so
    // they are checked before another frame runs; the walk to the front comes after.
    serving(*ahead).AfterRejectAnimation();
    EXPECT_EQ(back.customerDetail.waitingSlotNum, backSlot - 1);
    EXPECT_FALSE(gm->emptySlots[static_cast<std::size_t>(backSlot)].occupied);
    EXPECT_TRUE(gm->emptySlots[static_cast<std::size_t>(backSlot - 1)].occupied);
    EXPECT_EQ(ahead->customerDetail.waitingSlotNum, -1);
    ASSERT_TRUE(waiting(back));
    EXPECT_TRUE(back.atFrontSlot());
    EXPECT_TRUE(back.bubbleCanvas->child(0)->activeSelf());
    EXPECT_TRUE(serving(back).isActiveAndEnabled());
    (void)firstOrder;
}

// The panel, the movement lock and the button listeners belong to the customer being served. If
// another customer's departure cleared them, the sale in progress would be lost.
TEST_F(Serving, AnotherCustomerLeavingLeavesTheServedOneAlone) {
    build(1);
    startQuiet();
    setGrams(0, 10);
    Customer& a = frontCustomer(2);
    Customer& b = frontCustomer(2);
    tap(b);
    ASSERT_EQ(gm->currentCustomer.get(), &b);
    a.setWaitTime(0);  // a runs out of patience while b is served
    run(3.0f);
    EXPECT_EQ(a.customerCurrentState, customerState::walkOut);
    EXPECT_EQ(gm->currentCustomer.get(), &b);
    EXPECT_TRUE(shown(kPanel));
    EXPECT_TRUE(gm->fps->movementLocked);
    EXPECT_GT(button(w("Accept").c_str()).onClick.listenerCount(), 0u);
}

TEST_F(Serving, APanelLeftOpenAfterAFailedHaggleClosesWhenItsCustomerLeaves) {
    build(1);
    startQuiet();
    setGrams(0, 10);
    kvStore().setInt("TotalGold", 0);
    Customer& c = frontCustomer(2);
    tap(c);
    click(w("Negotiate"));  // no gold: the panel stays open, the patience runs again
    ASSERT_TRUE(shown(kPanel));
    c.setWaitTime(0);
    // The panel has to close while its customer is still on the way to leaving, and Accept must
    // have lost its listeners, so that no press can sell to a customer who has given up.
    run(1.1f);
    EXPECT_FALSE(shown(kPanel));
    EXPECT_EQ(button(w("Accept").c_str()).onClick.listenerCount(), 0u);
    const int grams0 = grams(0);
    run(2.1f);
    EXPECT_EQ(gm->currentCustomer.get(), nullptr);
    EXPECT_EQ(grams(0), grams0);
}

TEST_F(Serving, ASaleAfterAFailedHaggleCostsNoPatience) {
    build(1);
    startQuiet();
    setGrams(0, 10);
    kvStore().setInt("TotalGold", 0);
    kvStore().setInt("PlayerRP", 30);
    gm->RP = 30;
    Customer& c = frontCustomer(2);
    c.customerDetail.waitTime = 4;
    c.setWaitTime(4);
    tap(c);
    click(w("Negotiate"));  // no gold: the patience runs again behind the open panel
    ASSERT_TRUE(c.patienceRunning());
    const int energy = stored("TotalEnergy");
    click(w("Accept"));
    EXPECT_FALSE(c.patienceRunning());
    run(8);                                        // well past the patience left, on the way out
    EXPECT_EQ(stored("TotalEnergy"), energy - 1);  // the sale's point only
    // Had the patience run on, reputation would be 25 and a second energy point would be gone. The
    // sale's own 10 points come with OK, which is not pressed here.
    EXPECT_EQ(stored("PlayerRP"), 30);
}

// Two sales are accepted before either is confirmed, and the popup pays them in order of
// acceptance: 40.5 pays 40, then 90.2 pays 90, which makes 130.
TEST_F(Serving, EachPopupPaysItsOwnSale) {
    build(1);
    startQuiet();
    setGrams(0, 20);
    Customer& a = frontCustomer(2, 40.5f);
    Customer& b = frontCustomer(2, 90.2f);
    tap(a);
    click(w("Accept"));
    run(0.8f);  // the player is free again before a's popup
    tap(b);
    click(w("Accept"));
    EXPECT_EQ(stored("CustomerofferSingle"), 90);  // the keys follow the latest acceptance
    run(3.0f);
    ASSERT_TRUE(shown("Canvas/ShopPanels/Accepted"));
    // The stored offer keys hold b's 90 by now, so paying from them would give 90 for a's sale
    // too. The popup therefore has to keep an entry for each sale.
    auto* popup = find("Canvas/ShopPanels/Accepted")->getComponent<OnEnableDisableEvent>();
    EXPECT_EQ(popup->pendingSales(), 2u);
    const int cash = stored("TotalCoins");
    click("Canvas/ShopPanels/Accepted/Window/OK");
    EXPECT_EQ(stored("TotalCoins"), cash + 40);
    EXPECT_TRUE(shown("Canvas/ShopPanels/Accepted"));  // b's sale still to confirm
    click("Canvas/ShopPanels/Accepted/Window/OK");
    EXPECT_EQ(stored("TotalCoins"), cash + 130);
    EXPECT_FALSE(shown("Canvas/ShopPanels/Accepted"));
}

TEST_F(Serving, ReviewPromptEverySeventhServingStart) {
    build(1);
    startQuiet();
    setGrams(0, 10);
    Customer& c = frontCustomer(2);
    // Each tap adds one to the counter, and BackToWaiting readies the customer for the next tap
    // without a sale. Six rounds leave 6, and the seventh tap resets it to 0.
    for (int i = 0; i < 6; ++i) {
        tap(c);
        serving(c).BackToWaiting();
    }
    EXPECT_EQ(stored("reviewRequest"), 6);
    tap(c);
    EXPECT_EQ(stored("reviewRequest"), 0);
}

// With AcceptedorRejected false, OK has no effect: it neither takes the reputation that a
// confirmed rejection costs nor closes the popup.
TEST_F(Serving, APopupThatDoesNotPayDoesNothing) {
    build(1);
    startQuiet();
    auto* popup = find("Canvas/ShopPanels/Rejected")->getComponent<OnEnableDisableEvent>();
    popup->AcceptedorRejected = false;
    find("Canvas/ShopPanels/Rejected")->setActive(true);
    kvStore().setInt("PlayerRP", 20);
    popup->okClicked();
    EXPECT_EQ(stored("PlayerRP"), 20);
    EXPECT_TRUE(shown("Canvas/ShopPanels/Rejected"));
    EXPECT_EQ(stored("AdsinTutorial"), 0);
}
