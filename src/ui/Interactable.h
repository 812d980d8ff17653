#pragma once
// A scene object the player's look-ray can meet: what the interaction button does while the ray
// rests on it. The look-ray (player/LookRay) asks the Interactable component of the object it
// hits; the grow room's pot places and pots, the shop's customers and the player's doors answer.
// An object that is none hides the button and clears its taps.
#include <functional>
#include <optional>
#include <string>

namespace canopy {

struct LookAnswer {
    enum class Button { Shown, Hidden, AsItWas };
    Button button = Button::Hidden;
    // The button's taps are cleared before `tap` is added.
    bool clearTaps = true;
    // The icon the button carries; none: the neutral one.
    std::optional<std::string> icon;
    // What a tap does, and what holding the pick-up button does from now on.
    std::function<void()> tap;
    std::function<void()> hold;
    // The look-ray keeps the object as what it meets (the pot the HUD's actions then act on).
    bool keepAsHit = false;
};

class Interactable {
  public:
    virtual ~Interactable() = default;
    virtual LookAnswer lookedAt() = 0;
};

}  // namespace canopy
