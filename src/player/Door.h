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

class Door : public Component, public Interactable {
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

    static void describe(Fields<Door>& f) {
        f.field("doorstate", &Door::doorstate)
            .field("ismainDoor", &Door::ismainDoor)
            .field("ShopeStatus", &Door::ShopeStatus)
            .field("spr", &Door::spr)
            .op("ToggleDoorState", &Door::ToggleDoorState)
            .op("EnableColliders", &Door::EnableColliders);
    }

  protected:
    void start() override;

  private:
    void showSign(size_t entry);
};

}  // namespace canopy
