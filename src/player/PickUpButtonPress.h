#pragma once
// On the interaction button: a tap runs the button's actions; holding it for `PressedTime`
// (counted down by the fixed step once per frame) swaps them for the registered hold action.
// The frames held are counted as a whole number, so 1.5 s at the 0.02 s step takes exactly 75
// frames (single-precision subtraction stays a hair above 0 after 75).
// The button is held by a screen pointer or by the input button "Interact"; releasing "Interact"
// is a tap.
#include <functional>
#include <vector>

#include "platform/component.h"
#include "platform/engine_local.h"
#include "platform/handle.h"
#include "platform/reflect.h"

namespace canopy {

class Button;

class PickUpButtonPress : public Component {
  public:
    float PressedTime = 1.5f;
    float _PressedTime = 1.5f;
    Ref<Button> PickUpButton;

    static inline EngineLocal<std::vector<std::function<void()>>> tapandHold;
    static inline EngineLocal<int> actionCount{0};
    static inline EngineLocal<bool> ispressed{false};

    static void listneradd(std::function<void()> x);
    static void remove();
    static void TapAndHold();

    void pointerDown();
    void pointerUp();

    static void describe(Fields<PickUpButtonPress>& f);

  protected:
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void onDestroy() override;

  private:
    bool held_ = false;
    bool heldByInput_ = false;
    int heldSteps_ = 0;
};

}  // namespace canopy
