/*
 * Plays the game through a Player's presses, walks and looks, keeping no state of its own. The
 * steps share one rhythm: act, wait a moment, then look at the screen again to choose what comes
 * next. toGrowRoom and toCounter bring the player to the right side of the doorway, tendPlace and
 * serveCustomers then face a target and tap it, and answerPicker or dismissPanel deals with
 * whatever opens. Panels are recognised by object path, so the strings here must match the scene
 * hierarchy.
 */
#include "autoplay/skills.h"

#include <cmath>

#include "autoplay/referee.h"

namespace canopy::autoplay {
namespace {

// Picker bases must contain "/Content/": takeCard cuts the path there to reach the Close button of
// the same window.
const std::string kPotCards = "Canvas/PotUI/Window/Content/";
const std::string kSeedCards = "Canvas/SeadUI/Window/Content/";
const std::string kShopPanels = "Canvas/ShopPanels/";
// The doorway between the shop and the grow room, and the spot behind the counter.
constexpr float kDoorX = 0.5f, kDoorZ = -0.2f;
const Vec3 kCounter(2.6f, 0, -0.5f);

// Card 0 carries no number: stem "PotUI" gives "PotUI/Button" for 0 and "PotUI2/Button" for 2.
std::string cardPath(const std::string& base, const std::string& stem, int i) {
    return base + stem + (i == 0 ? "" : std::to_string(i)) + "/Button";
}

// A card the player can take: shown, tappable and without its lock.
bool cardOpen(Player& p, const std::string& base, const std::string& stem, int i) {
    // Same numbering as cardPath, but without "/Button", because the lock and the hand hang beside
    // the button.
    const std::string card = base + stem + (i == 0 ? "" : std::to_string(i));
    // A lock says no, unless the tutorial's hand points at the card.
    return p.tappable(card + "/Button") &&
           (!p.shown(card + "/Glow/Lock") || p.shown(card + "/Glow/Hand"));
}

// Presses a picker's card; when the card opens the market (none in stock), buys one there and
// comes back to press the card again.
bool takeCard(Player& p, const std::string& base, const std::string& stem, int i,
              const std::string& group, const std::string& storeCard, const Taste& taste) {
    if (!p.press(cardPath(base, stem, i))) return false;
    p.wait(0.5);
    // With no market on screen after the press, the picker accepted the card and nothing needs
    // buying.
    if (!p.shown("Canvas/StorePanel")) return true;
    bool bought = false;
    // bought stays false both when the persona does not buy and when the Buy press fails; either
    // way the market is closed next.
    if (taste.buy) {
        const std::string buy = ui::kCards + group + "/" + storeCard + "/Buy";
        bought = p.press(buy);
        p.wait(0.5);
    }
    p.press(ui::kStore + "Close");
    p.wait(0.3);
    if (!bought) {
        // The picker is still waiting behind the market, so it is closed too:
        // "Canvas/PotUI/Window/Content/" is cut to "Canvas/PotUI/Window" and gets "/Close".
        p.press(base.substr(0, base.find("/Content/")) + "/Close");
        return false;
    }
    if (p.press(cardPath(base, stem, i))) p.wait(0.5);
    return true;
}

// The highest card of a picker the player may take (a new strain or a better pot now and then).
int chooseCard(Player& p, const std::string& base, const std::string& stem, int count) {
    std::vector<int> open;
    for (int i = 0; i < count; ++i)
        if (cardOpen(p, base, stem, i)) open.push_back(i);
    // Tested before pick, which would otherwise be asked to choose among zero cards; callers read
    // -1 as nothing to take.
    if (open.empty()) return -1;
    // Indices were collected in rising order, so front is the lowest open one. With cards 0, 2 and
    // 3 open, a draw below 0.7 takes 0 and any other draw picks among the three.
    return p.chance() < 0.7 ? open.front()
                            : open[static_cast<std::size_t>(p.pick(int(open.size())))];
}

// Leaves height out, so the eye's height does not count against a point on the floor such as
// kCounter.
float flatDistance(Vec3 a, Vec3 b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z));
}

}  // namespace

bool settle(Player& p, double seconds) {
    // t adds up the waits asked for, so the default 10 seconds means at most 40 looks.
    for (double t = 0; t < seconds && p.running(); t += 0.25) {
        if (p.tappable("Canvas/HomeBtn")) return true;
        // A pause button on its own does not count as something to do, so the wait goes on.
        if (p.firstTappable([](const std::string& b) { return b != "Canvas/PauseBtn"; }))
            return true;
        p.wait(0.25);
    }
    return false;
}

bool enterGame(Player& p) {
    for (int tries = 0; tries < 120 && p.running(); ++tries) {
        // The scene index alone is not enough here: the HUD must be showing before the game counts
        // as entered.
        if (p.scene() == 2 && p.shown("Canvas/HomeBtn")) return true;
        // A popup over the menu first, then Play.
        bool pressed = false;
        if (auto b = p.firstTappable(
                [](const std::string& b) { return b.size() >= 9 && b.ends_with("/CloseBtn"); }))
            pressed = p.press(*b);
        if (!pressed)
            if (auto b =
                    p.firstTappable([](const std::string& b) { return b.ends_with("/PlayBtn"); }))
                pressed = p.press(*b);
        // A pressed Play loads the next scene: give it the time.
        const int from = p.scene();
        // After a press this polls for up to 20 x 0.25 = 5 seconds and leaves as soon as the scene
        // changes; without one it waits a single quarter second before the next try.
        for (int i = 0; i < (pressed ? 20 : 1) && p.scene() == from && p.running(); ++i)
            p.wait(0.25);
    }
    return p.scene() == 2;
}

bool takeOffer(Player& p, const std::string& path, const Taste& taste, Referee* referee) {
    if (!p.tappable(path)) return false;
    // The early close is arranged before the press that starts the ad, and only once the offer is
    // known to be tappable, so no ending is set up for an ad that cannot start.
    if (taste.closeAdsEarly && p.chance() < 0.4) {
        p.environment("ads next closed");
        if (referee) referee->nextRewardedClosedEarly();
    }
    return p.press(path);
}

bool dismissPanel(Player& p, const Taste& taste, Referee* referee) {
    // Offers first, when the persona takes them.
    if (taste.watchAds)
        for (const char* offer :
             {"Canvas/OutOfCash/Window/WatchAd", "Canvas/OutOfEnergy/Window/WatchAd",
              "Canvas/OutofGold/Window/WatchAd", "Canvas/ShopPanels/Accepted/Window/Collect2X",
              "Canvas/RvNotAvailable/Window/Retry"})
            if (takeOffer(p, offer, taste, referee)) {
                p.wait(2.5);
                return true;
            }
    // Order is priority: the first button that can be pressed wins, and one call presses one
    // button. For the two customer offers the way out is Reject.
    for (const char* way :
         {"Canvas/TutorialComplete/Window/Continue", "Canvas/LevelUpPanel/Popup/Collect",
          "Canvas/ShopPanels/Accepted/Window/OK", "Canvas/ShopPanels/Rejected/Window/OK",
          "Canvas/ConnectionError/Window/Retry", "Canvas/RvNotAvailable/Window/Close",
          "Canvas/OutOfCash/Window/Close", "Canvas/OutOfEnergy/Window/Close",
          "Canvas/OutofGold/Window/Close", "Canvas/NotEnoughPots/Window/Close",
          "Canvas/NewShelfPanel/Window/Close", "Canvas/PausePanel/Window/Resume",
          "Canvas/StorePanel/Window/Close", "Canvas/ShopPanel/Window/Close",
          "Canvas/PotUI/Window/Close", "Canvas/SeadUI/Window/Close",
          "Canvas/ShopPanels/OfferPanel/Window/Reject",
          "Canvas/ShopPanels/JointOfferPanel/Window/Reject", "Canvas/BackBtn"})
        if (p.press(way)) {
            p.wait(0.5);
            return true;
        }
    // Anything else with a way out.
    if (auto b = p.firstTappable([](const std::string& b) {
            return b.ends_with("/OK") || b.ends_with("/Close") || b.ends_with("/Continue") ||
                   b.ends_with("/Collect");
        });
        b && p.press(*b)) {
        p.wait(0.5);
        return true;
    }
    return false;
}

void dismissAll(Player& p, const Taste& taste, Referee* referee) {
    // The work happens in the condition; the loop ends at the first call that finds nothing to
    // press, or after six.
    for (int i = 0; i < 6 && p.running() && dismissPanel(p, taste, referee); ++i) {
    }
}

bool inGrowRoom(Player& p) {
    // The limit is x = 0.1, a little past the door line at 0.5, so someone standing in the doorway
    // is not yet in the grow room.
    return p.eye().x < kDoorX - 0.4f;
}

bool toGrowRoom(Player& p) {
    if (inGrowRoom(p)) return true;
    // Two legs with the same z, from x = 1.0 to x = -0.7, so the crossing runs straight through
    // the doorway.
    return p.walkToPoint(Vec3(kDoorX + 0.5f, 0, kDoorZ), 0.3, 8) &&
           p.walkToPoint(Vec3(kDoorX - 1.2f, 0, kDoorZ), 0.3, 6);
}

bool toCounter(Player& p) {
    if (flatDistance(p.eye(), kCounter) < 0.4f) return true;
    // From the grow room the player first lines up with the door at x = -0.5; from the shop this
    // leg is skipped.
    if (inGrowRoom(p) && !p.walkToPoint(Vec3(kDoorX - 1.0f, 0, kDoorZ), 0.3, 10)) return false;
    return p.walkToPoint(Vec3(kDoorX + 0.6f, 0, kDoorZ), 0.3, 6) && p.walkToPoint(kCounter, 0.3, 6);
}

int shelvesShown(Player& p) {
    // Counts from shelf 0 up to the first one not shown, so shelves 0 and 2 alone would give 1.
    int n = 0;
    while (n < 4 && p.shown("GrowRoom/Shelf" + std::to_string(n))) ++n;
    return n;
}

bool tendPlace(Player& p, int shelf, int place, const Taste& taste, Referee* referee) {
    const std::string s = "GrowRoom/Shelf" + std::to_string(shelf);
    const std::string where = s + "/Place" + std::to_string(place);
    if (!p.shown(where)) return false;
    if (!toGrowRoom(p)) return p.trace("cannot walk into the grow room"), false;
    auto stand = p.seen(s + "/CameraPoints/C" + std::to_string(place));
    if (!stand || !p.walkToPoint(*stand, 0.35, 10))
        return p.trace("cannot walk up to " + where), false;
    // Looking at it, or near enough that the interaction button shows.
    if (!p.face(where) && !p.tappable("Canvas/PickUpButton"))
        return p.trace("cannot face " + where), false;
    p.wait(0.1);
    if (!p.tap()) return false;
    // The view flies to the place before a picker opens.
    for (int i = 0; i < 6 && !pickerShown(p); ++i) p.wait(0.25);
    if (pickerShown(p)) return answerPicker(p, taste, referee);
    // A pour or a cut: give it time, until the HUD is back.
    p.wait(1.5);
    settle(p);
    return true;
}

bool pickerShown(Player& p) {
    // The market counts as a picker because a tap on a place can open it directly, and
    // answerPicker has a branch for that.
    return p.shown("Canvas/PotUI") || p.shown("Canvas/SeadUI") || p.shown("Canvas/StorePanel");
}

bool answerPicker(Player& p, const Taste& taste, Referee* referee) {
    if (p.shown("Canvas/PotUI")) {
        const int card = chooseCard(p, kPotCards, "PotUI", 4);
        if (card < 0) return dismissPanel(p, taste, referee), false;
        // Picker card 0 has no number but its market card does: card 0 buys "Pot0". The result is
        // not used, so true here means a card was tried.
        takeCard(p, kPotCards, "PotUI", card, "Pots", "Pot" + std::to_string(card), taste);
        p.wait(1.5);
        return true;
    }
    if (p.shown("Canvas/SeadUI")) {
        // A seed for an empty pot, or the nutrient choice of a well watered one.
        const bool nutrient =
            p.text("Canvas/SeadUI/Window/Title").find("utrient") != std::string::npos;
        // Turning the nutrient down is a valid answer and returns true, unlike finding no open
        // card below. The title search drops the first letter so that either case matches.
        if (nutrient && !taste.nutrients) return dismissPanel(p, taste, referee), true;
        const int card = chooseCard(p, kSeedCards, "SeedUI", 6);
        if (card < 0) return dismissPanel(p, taste, referee), false;
        takeCard(p, kSeedCards, "SeedUI", card, nutrient ? "Nutrients" : "Seeds",
                 (nutrient ? "Nutrient" : "Seed") + std::to_string(card), taste);
        p.wait(1.0);
        return true;
    }
    if (p.shown("Canvas/StorePanel")) {
        // No water in stock: the market opened on its bottles.
        if (taste.buy) p.press(ui::kCards + "Water/Water0/Buy");
        p.wait(0.3);
        p.press(ui::kStore + "Close");
        p.wait(0.3);
        return true;
    }
    return false;
}

int serveCustomers(Player& p, const Taste& taste, Referee* referee) {
    if (!toCounter(p)) return p.trace("cannot walk to the counter"), 0;
    int served = 0;
    for (int i = 0; i < 40 && p.running(); ++i) {
        const std::string c = "Shop/Customers/Customer_" + std::to_string(i);
        auto head = p.seen(c + "/Head");
        // Gaps in the numbering and customers too far from the counter are skipped, not taken as
        // the end of the queue.
        if (!head || flatDistance(*head, p.eye()) > 3.2f) continue;
        if (!p.face(c + "/Head")) continue;
        p.wait(0.1);
        p.tap();
        p.wait(0.6);
        const std::string offer = kShopPanels + "OfferPanel/Window/";
        if (!p.shown(kShopPanels + "OfferPanel")) continue;
        // Out of stock skips the Accept press; a failed Accept ends in the same Reject.
        if (p.shown(offer + "OutOfStock") || !p.press(offer + "Accept")) {
            p.press(offer + "Reject");
            p.wait(1);
            dismissPanel(p, taste, referee);
            continue;
        }
        ++served;
        p.wait(1.5);
        dismissPanel(p, taste, referee);
        p.wait(0.5);
    }
    return served;
}

bool buyInMarket(Player& p, const std::string& group, const std::string& card) {
    static const char* kTabs[] = {"Pots", "Seeds", "Water", "Nutrients", "Accessories"};
    if (!p.press("Canvas/MarketBtn")) return false;
    p.wait(0.5);
    // The position in kTabs is the tab number: "Water" presses Tab2. A group not in the list
    // presses no tab.
    for (int t = 0; t < 5; ++t)
        if (group == kTabs[t]) p.press(ui::kStore + "Tabs/Tab" + std::to_string(t));
    p.wait(0.3);
    // Kept until the market is closed, so the panel goes away whether or not the purchase worked.
    const bool bought = p.press(ui::kCards + group + "/" + card + "/Buy");
    p.wait(0.5);
    p.press(ui::kStore + "Close");
    p.wait(0.3);
    return bought;
}

}  // namespace canopy::autoplay
