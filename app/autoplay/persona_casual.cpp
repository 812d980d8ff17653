// casual: short sessions with hours away between them; tends the first shelf, serves who is
// there, sometimes only looks in and leaves.
#include "autoplay/persona.h"

namespace canopy::autoplay {
namespace {

class Casual : public Persona {
  public:
    Taste taste() const override {
        Taste t;
        t.nutrients = false;
        return t;
    }
    double sessionSeconds(Player& p) override { return 40 + 140 * p.chance(); }
    double awaySeconds(Player& p) override { return 2 * 3600 + 10 * 3600 * p.chance(); }
    void play(Player& p, Referee& referee) override {
        if (p.chance() < 0.2) {
            p.wait(5 + 10 * p.chance());
            return;
        }
        tendTheRoom(p, referee, taste(), 1);
    }
};

}  // namespace

std::unique_ptr<Persona> makeCasual() {
    return std::make_unique<Casual>();
}

}  // namespace canopy::autoplay
