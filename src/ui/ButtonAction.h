#pragma once
// Tints its button image while it is held: amber on press, orange on release.
#include "platform/component.h"
#include "platform/math.h"
#include "platform/reflect.h"
#include "platform/ui/pointer_handler.h"

namespace canopy {

class ButtonAction : public Component, public PointerHandler {
  public:
    static constexpr Color kPressed{0xFE / 255.0f, 0xBA / 255.0f, 0x00 / 255.0f, 1};
    static constexpr Color kReleased{0xFD / 255.0f, 0x92 / 255.0f, 0x18 / 255.0f, 1};

    int pointerKinds() const override { return Down | Up; }
    void pointerDown(const PointerData&) override;
    void pointerUp(const PointerData&) override;

    static void describe(Fields<ButtonAction>&) {}
};

}  // namespace canopy
