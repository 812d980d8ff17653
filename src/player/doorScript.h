#pragma once
// Doors: the sliding shop door, whose state is stored ("ShopDoor") and gates customer arrivals,
// and hinged doors that swing open and shut.
#include <string>
#include <vector>

#include "core/SharedTypes.h"
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/reflect.h"
#include "ui/Interactable.h"

namespace canopy {

class doorScript : public Component, public Interactable {
  public:
    DoorState doorstate = DoorState::Close;
    bool ismainDoor = false;
    std::vector<std::string> ShopeStatus;  // closed sign, open sign
    Ref<GameObject> spr;                   // the sign

    void ToggleDoorState();
    void EnableColliders();
    // Doors are not operated by the interaction button: it stays as it was.
    LookAnswer lookedAt() override {
        LookAnswer answer;
        answer.button = LookAnswer::Button::AsItWas;
        answer.clearTaps = false;
        return answer;
    }

    static void describe(Fields<doorScript>& f) {
        f.field("doorstate", &doorScript::doorstate)
            .field("ismainDoor", &doorScript::ismainDoor)
            .field("ShopeStatus", &doorScript::ShopeStatus)
            .field("spr", &doorScript::spr)
            .op("ToggleDoorState", &doorScript::ToggleDoorState)
            .op("EnableColliders", &doorScript::EnableColliders);
    }

  protected:
    void start() override;

  private:
    void showSign(size_t entry);
};

}  // namespace canopy
