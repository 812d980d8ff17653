// newcomer: a first-time player. Follows the instruction line through the tutorial (into the
// grow room, a pot, a seed, water, a nutrient, the harvest, the shop door, the first customer),
// then plays the first levels on the first shelf.
#include "autoplay/persona.h"
#include "autoplay/referee.h"

namespace canopy::autoplay {
namespace {

bool says(const std::string& line, const char* words) {
    return line.find(words) != std::string::npos;
}

class Newcomer : public Persona {
  public:
    Taste taste() const override { return Taste{}; }
    double sessionSeconds(Player& p) override { return 420 + 300 * p.chance(); }
    double awaySeconds(Player& p) override { return 900 + 4 * 3600 * p.chance(); }
    void play(Player& p, Referee& referee) override {
        // What the first look of the session shows (the guide and its footprints) says whether
        // the tutorial is on; it is over once its complete panel has been seen.
        if (!looked_) {
            looked_ = true;
            tutorial_ = p.shown("Progression/Tutorial");
        }
        if (p.shown("Canvas/TutorialComplete")) {
            tutorial_ = false;
            dismissAll(p, taste(), &referee);
        }
        if (!tutorial_) {
            tendTheRoom(p, referee, taste(), 1);
            return;
        }
        // The instruction bar comes and goes; the last thing it said still holds.
        std::string line = p.text(ui::kLine);
        if (line.empty()) line = lastLine_;
        if (line != lastLine_) p.trace("the instruction line says \"" + line + "\"");
        lastLine_ = line;
        tutorialStep(p, referee, line);
    }

  private:
    std::string lastLine_;
    bool looked_ = false, tutorial_ = false;

    void tutorialStep(Player& p, Referee& referee, const std::string& line) {
        const Taste t = taste();
        const std::string pot = "GrowRoom/Shelf0/Place3";
        if (pickerShown(p)) {
            answerPicker(p, t, &referee);
            return;
        }
        if (dismissPanel(p, t, &referee)) return;
        if (says(line, "Go in the Grow Room")) {
            p.move(0, 1, 0.5);
        } else if (says(line, "Look around")) {
            p.face(pot);
        } else if (says(line, "Buy a Pot") || says(line, "Buy a seed") || says(line, "Buy water") ||
                   says(line, "water your plant") || says(line, "ready")) {
            tendPlace(p, 0, 3, t, &referee);
        } else if (says(line, "hold")) {
            if (p.face(pot)) {
                p.hold(2);
                p.wait(0.5);
                tendNutrient(p, t, referee);
            }
        } else if (says(line, "shop door")) {
            if (!p.walkTo("GrowRoom/ShopDoorway", 0.3)) p.trace("cannot walk to the doorway");
            if (!p.walkTo("Shop/WalkingPoints/Point2", 0.4))
                p.trace("cannot walk to the door's side");
            if (!p.walkTo("Shop/Door/Panel", 0.8)) p.trace("cannot walk to the door");
        } else if (says(line, "counter")) {
            p.walkTo("Shop/WaitingSlots/Slot5", 0.5);
            p.wait(3);
        } else if (says(line, "customer")) {
            serveTutorialCustomer(p, t, referee);
        } else {
            p.wait(1);
        }
    }

    void tendNutrient(Player& p, const Taste& t, Referee& referee) {
        const std::string card = "Canvas/SeadUI/Window/Content/SeedUI/Button";
        if (!p.press(card)) return;
        p.wait(0.5);
        if (p.shown("Canvas/StorePanel")) {
            p.press(ui::kCards + "Nutrients/Nutrient0/Buy");
            p.wait(0.5);
            p.press(ui::kStore + "Close");
            p.wait(0.3);
            p.press(card);
        }
        p.wait(1);
        dismissPanel(p, t, &referee);
    }

    void serveTutorialCustomer(Player& p, const Taste& t, Referee& referee) {
        for (int i = 0; i < 10; ++i) {
            const std::string c = "Shop/Customers/Customer_" + std::to_string(i) + "/Head";
            if (!p.seen(c) || !p.face(c)) continue;
            p.tap();
            p.wait(0.6);
            if (p.press("Canvas/ShopPanels/OfferPanel/Window/Accept")) {
                p.wait(3);
                dismissPanel(p, t, &referee);
                p.wait(6);
                dismissPanel(p, t, &referee);
            }
            return;
        }
        p.wait(1);
    }
};

}  // namespace

std::unique_ptr<Persona> makeNewcomer() {
    return std::make_unique<Newcomer>();
}

}  // namespace canopy::autoplay
