// casual: about half an hour a day, in sessions of three to seven minutes with hours away between
// them; tends the first shelf, serves who is there, sometimes only looks in and leaves.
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
    // Five minutes a session on average, about every four hours: six sessions, 30 minutes a day.
    double sessionSeconds(Player& p) override { return 180 + 240 * p.chance(); }
    double awaySeconds(Player& p) override { return 1.5 * 3600 + 5 * 3600 * p.chance(); }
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
