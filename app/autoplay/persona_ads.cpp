// ads: plays the room like steady but takes every rewarded offer it meets (free cash in the
// market, the pot and nutrient cards' offers, collect-double, the out-of panels), closing some
// early, whether ads fill or not.
#include "autoplay/persona.h"
#include "autoplay/referee.h"

namespace canopy::autoplay {
namespace {

class Ads : public Persona {
  public:
    Taste taste() const override { return Taste::offerTaker(); }
    double sessionSeconds(Player& p) override { return 300 + 300 * p.chance(); }
    double awaySeconds(Player& p) override { return 600 + 3 * 3600 * p.chance(); }
    void play(Player& p, Referee& referee) override {
        const Taste t = taste();
        // The market's free cash, then whatever offer is on screen.
        if (p.press("Canvas/MarketBtn")) {
            p.wait(0.5);
            if (takeOffer(p, ui::kStore + "FreeCash", t, &referee)) p.wait(3);
            dismissAll(p, t, &referee);
        }
        if (auto b = p.firstTappable([](const std::string& b) {
                return b.ends_with("/RV") || b.ends_with("/WatchAd") || b.ends_with("/BudRV");
            }))
            if (takeOffer(p, *b, t, &referee)) p.wait(3);
        tendTheRoom(p, referee, t, 2);
    }
};

}  // namespace

std::unique_ptr<Persona> makeAds() {
    return std::make_unique<Ads>();
}

}  // namespace canopy::autoplay
