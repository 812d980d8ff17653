// chaos: random valid inputs. Buttons pressed in any order (panels opened and closed out of
// order, offers taken and left), looks and walks in any direction, taps and holds at whatever
// is in view, the network pulled and put back.
#include "autoplay/persona.h"

namespace canopy::autoplay {
namespace {

class Chaos : public Persona {
  public:
    Taste taste() const override { return Taste::offerTaker(); }
    double sessionSeconds(Player& p) override { return 60 + 240 * p.chance(); }
    double awaySeconds(Player& p) override { return 3600 * 8 * p.chance() * p.chance(); }
    void play(Player& p, Referee&) override {
        for (int i = 0; i < 20 && p.running(); ++i) {
            switch (p.pick(8)) {
                case 0:
                case 1: {
                    auto buttons = p.tappableButtons();
                    // Quitting ends the session: rare, as a player's.
                    std::erase_if(buttons, [&](const std::string& b) {
                        return b.ends_with("/Quit") && p.chance() < 0.95;
                    });
                    if (!buttons.empty())
                        p.press(buttons[static_cast<std::size_t>(p.pick(int(buttons.size())))]);
                    break;
                }
                case 2:
                    p.turn(360 * p.chance() - 180, 40 * p.chance() - 20);
                    break;
                case 3:
                    p.move(2 * p.chance() - 1, 2 * p.chance() - 1, 1.5 * p.chance());
                    break;
                case 4:
                    p.tap();
                    break;
                case 5:
                    p.hold(0.1 + 2 * p.chance());
                    break;
                case 6:
                    if (p.chance() < 0.3)
                        p.environment(p.chance() < 0.5 ? "ads network off" : "ads network on");
                    break;
                default:
                    p.wait(3 * p.chance());
                    break;
            }
            p.wait(0.1);
        }
    }
};

}  // namespace

std::unique_ptr<Persona> makeChaos() {
    return std::make_unique<Chaos>();
}

}  // namespace canopy::autoplay
