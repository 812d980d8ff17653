// The persona table and the round the tending personas share.
#include <algorithm>

#include "autoplay/autoplay.h"
#include "autoplay/persona.h"
#include "autoplay/referee.h"

namespace canopy::autoplay {

const std::vector<std::string>& personaNames() {
    static const std::vector<std::string> names{"newcomer", "steady", "casual", "ads", "chaos"};
    return names;
}

std::unique_ptr<Persona> makePersona(const std::string& name) {
    if (name == "newcomer") return makeNewcomer();
    if (name == "steady") return makeSteady();
    if (name == "casual") return makeCasual();
    if (name == "ads") return makeAds();
    if (name == "chaos") return makeChaos();
    return nullptr;
}

namespace {

// The upgrades and room items the player can afford, as the shop panel shows their prices.
void buyUpgrades(Player& p) {
    const long cash = p.number("Canvas/Balances/Cash/Value");
    if (!p.press("Canvas/ShopBtn")) return;
    p.wait(0.5);
    for (int tab = 1; tab <= 2 && p.running(); ++tab) {
        p.press("Canvas/ShopPanel/Window/Tabs/Tab" + std::to_string(tab));
        p.wait(0.3);
        // The first card it can afford, its price read before any hit test.
        if (auto b = p.firstTappable([&](const std::string& b) {
                if (!b.starts_with("Canvas/ShopPanel/Window/Strip/Content/") ||
                    !b.ends_with("/Buy"))
                    return false;
                const long price = p.number(b + "/Price");
                return price > 0 && price <= cash / 2;
            });
            b && p.press(*b))
            p.wait(0.5);
    }
    p.press("Canvas/ShopPanel/Window/Close");
    p.wait(0.3);
}

}  // namespace

void tendTheRoom(Player& p, Referee& referee, const Taste& taste, int maxShelves) {
    settle(p);
    const int shelves = std::min(maxShelves, shelvesShown(p));
    for (int s = 0; s < shelves && p.running(); ++s)
        for (int place = 0; place < 4 && p.running(); ++place) {
            dismissAll(p, taste, &referee);
            tendPlace(p, s, place, taste, &referee);
        }
    dismissAll(p, taste, &referee);
    serveCustomers(p, taste, &referee);
    if (taste.buy && p.chance() < 0.3) buyUpgrades(p);
    // A new shelf when the game offers one the player can pay for.
    if (taste.buy && p.press("Canvas/NewShelfPanel/Window/Buy")) p.wait(1);
}

}  // namespace canopy::autoplay
