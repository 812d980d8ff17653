// steady: plays every day for a while, keeps every shelf planted, waters, harvests, serves every
// customer, and buys and upgrades when it can afford to.
#include "autoplay/persona.h"

namespace canopy::autoplay {
namespace {

class Steady : public Persona {
  public:
    Taste taste() const override { return Taste{}; }
    double sessionSeconds(Player& p) override { return 600 + 600 * p.chance(); }
    double awaySeconds(Player& p) override { return 1800 + 6 * 3600 * p.chance(); }
    void play(Player& p, Referee& referee) override { tendTheRoom(p, referee, taste(), 4); }
};

}  // namespace

std::unique_ptr<Persona> makeSteady() {
    return std::make_unique<Steady>();
}

}  // namespace canopy::autoplay
