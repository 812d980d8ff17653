// What an arriving customer asks for: grams of a strain, a rolled joint or an accessory, with
// the order's fair value and the price the customer opens with.
#include <algorithm>
#include <cctype>

#include "core/GameController.h"
#include "core/StoredKeys.h"
#include "platform/kv_store.h"
#include "platform/random.h"
#include "shop/Customer.h"
#include "shop/ShopFloor.h"
#include "shop/ShopRules.h"
#include "shop/ShopState.h"
#include "ui/UIManager.h"

namespace canopy {

namespace {

// The cast through unsigned char matters because toupper is undefined for negative char values
// other than EOF.
std::string upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

}  // namespace

PurchaseType shop::NextOrderKind(GameController& gm) {
    // Tutorial arrivals return before the counter moves, so they use up no place in the cycle
    // below.
    if (!tutorialComplete()) return PurchaseType::Weed;
    gm.setCustomerCount(gm.customerCount() + 1);
    const int count = gm.customerCount();
    // Counting from 0, arrivals 1 to 5 want weed, the 6th a joint, 7 to 9 weed and the 10th an
    // accessory, after which the cycle restarts.
    if (count == 10) {
        gm.setCustomerCount(0);
        // Accessory 0 is the rolling papers and never ordered: with no other accessory in the
        // catalogue the tenth arrival asks for weed instead.
        return gm.AccessoryItems.size() >= 2 ? PurchaseType::Accessory : PurchaseType::Weed;
    }
    if (count == 6) return PurchaseType::Joint;
    return PurchaseType::Weed;
}

std::string shop::MakeOrder(GameController& gm, Customer& cust) {
    // The kind is stored before the order is built because GetMySpecialOrder may change it back to
    // Weed.
    cust.currentPurchaseType = NextOrderKind(gm);
    switch (cust.currentPurchaseType) {
        case PurchaseType::Joint:
            return GetMyJointOrder(gm, cust);
        case PurchaseType::Accessory:
            return GetMySpecialOrder(gm, cust);
        case PurchaseType::Weed:
            break;
    }
    return GetMyOrder(gm, cust);
}

// Takes strains in turn rather than at random, and weed and joint orders share the one turn. At
// level 3 with ten strains the results run 0, 1, 2, 3, 0. At level 0 or with no strains it returns
// 0 and leaves the turn where it was.
int shop::orderProbability(GameController& gm) {
    const int level = storedLevel();
    if (level <= 0 || gm.BMItems1.empty()) return 0;
    // Levels go on past the catalogue: the turn covers the strains that exist.
    const int top = std::min(level, static_cast<int>(gm.BMItems1.size()) - 1);
    if (gm.currentBudIndex > top) gm.currentBudIndex = 0;
    const int strain = gm.currentBudIndex;
    gm.currentBudIndex += 1;
    return strain;
}

std::string shop::GetMyOrder(GameController& gm, Customer& cust) {
    // 1: two weed orders in a row never come from the same type.
    if (cust.customerCurrentType == gm.prevCustomerType) {
        switch (cust.customerCurrentType) {
            case customerType::CC:
                // The integer range excludes its upper end, so this draws 1 or 2.
                cust.customerCurrentType = static_cast<customerType>(gameRandom().range(1, 3));
                break;
            case customerType::RC:
                cust.customerCurrentType =
                    gameRandom().range(0, 2) == 0 ? customerType::CC : customerType::PC;
                break;
            default:
                cust.customerCurrentType =
                    gameRandom().range(0, 2) == 0 ? customerType::CC : customerType::RC;
                break;
        }
    }
    // Saved after the swap, so the next weed order is compared with the type really used. Joint
    // and accessory orders leave it alone.
    gm.prevCustomerType = cust.customerCurrentType;
    // 2
    Customer::customerProp& d = cust.customerDetail;
    d.orderID = orderProbability(gm);
    // The catalogue needs at least one strain: an empty one also yields index 0, and at() throws
    // on it.
    const LoadedItems& strain = gm.BMItems1.at(static_cast<std::size_t>(d.orderID));
    d.orderName = strain.itemName;
    // 3
    d.orderAmount = 1;
    // levelEntry must not be given an empty table, hence the outer check. If the table or the
    // level's row is empty, the order stays at 1.
    if (!gm.orderQuantity.empty()) {
        const std::vector<int>& amounts =
            shop::levelEntry(gm.orderQuantity, storedLevel()).Orderquantity;
        if (!amounts.empty())
            d.orderAmount = amounts[static_cast<std::size_t>(
                gameRandom().range(0, static_cast<int>(amounts.size())))];
    }
    // 4
    const float fair = strain.fairPrice * static_cast<float>(d.orderAmount);
    // Holds the value of the whole order despite its name: 3 grams at a fair price of 8 store 24.
    d.pricePerGram = fair;
    // 5
    float r = 0;
    switch (cust.customerCurrentType) {
        case customerType::PC:
            r = gameRandom().range(gm.premiumCustomersofferRatio.x,
                                   gm.premiumCustomersofferRatio.y);
            break;
        case customerType::RC:
            r = gameRandom().range(gm.reasonableCustomersofferRatio.x,
                                   gm.reasonableCustomersofferRatio.y);
            break;
        default:
            r = gameRandom().range(gm.cheapCustomerofferRatio.x, -gm.cheapCustomerofferRatio.y);
            break;
    }
    // 6-7
    const shop::Offer offer = shop::weedOffer(fair, r);
    // A positive r lowers the offer and a negative one raises it. With a fair value of 24 and r of
    // 25, the price is 18 and the percentage -25.
    d.customerOfferPrice = offer.price;
    d.custPercentage = offer.percentage;
    // 8
    d.OrderImage = strain.itemImage;
    return strain.BudIcon;
}

std::string shop::GetMyJointOrder(GameController& gm, Customer& cust) {
    Customer::customerProp& d = cust.customerDetail;
    d.orderID = orderProbability(gm);
    const LoadedItems& strain = gm.BMItems1.at(static_cast<std::size_t>(d.orderID));
    d.orderName = "ROLLED CIGARETTE & " + upper(strain.itemName);
    d.orderAmount = 1;
    d.pricePerGram = strain.fairPrice;
    const float r = gameRandom().range(30.0f, 60.0f);
    // The percentage is counted from the joint's base price, not from the fair price stored above.
    // For a fair price of 12.5 and r of 40, the base is 2 x 12 + 10 = 34, and 47.6 is floored to
    // 47.
    const shop::Offer offer = shop::jointOffer(strain.fairPrice, r);
    d.customerOfferPrice = offer.price;
    d.custPercentage = offer.percentage;
    d.OrderImage = strain.itemImage;
    UIManager* ui = UIManager::Instance();
    return ui ? ui->CustomerCigaretteImage : std::string();
}

std::string shop::GetMySpecialOrder(GameController& gm, Customer& cust) {
    if (gm.AccessoryItems.size() < 2) {  // nothing but the papers: ask for weed
        // The kind must change along with the order, or the customer would carry weed details
        // under an accessory kind.
        cust.currentPurchaseType = PurchaseType::Weed;
        return GetMyOrder(gm, cust);
    }
    Customer::customerProp& d = cust.customerDetail;
    // Starting at 1 skips the papers; with five items the draw gives 1 to 4. The size check above
    // keeps this range from being empty.
    d.orderID = gameRandom().range(1, static_cast<int>(gm.AccessoryItems.size()));
    const AccessoryItem& item = gm.AccessoryItems[static_cast<std::size_t>(d.orderID)];
    d.orderName = item.Name;
    d.orderAmount = 1;
    d.pricePerGram = static_cast<float>(item.Price);
    // At a price of 40, a draw of 12.3 becomes 13 percent; the 5.2 it adds is floored to 5, so the
    // offer is 45.
    const shop::Offer offer =
        shop::accessoryOffer(item.Price, gameRandom().range(item.PriceRange.x, item.PriceRange.y));
    d.customerOfferPrice = offer.price;
    d.custPercentage = offer.percentage;
    d.OrderImage = item.itemImage;
    return item.CustomerImage;
}

}  // namespace canopy
