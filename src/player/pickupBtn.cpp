#include "player/pickupBtn.h"

#include <cmath>

#include "growroom/GrowRoomShared.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/ui/button.h"
#include "player/RaycastModul.h"
#include "ui/UIManager.h"

namespace canopy {

void pickupBtn::listneradd(std::function<void()> x) {
    tapandHold->push_back(std::move(x));
    ++actionCount;
}

void pickupBtn::remove() {
    tapandHold->clear();
    actionCount = 0;
}

void pickupBtn::TapAndHold() {
    auto actions = std::move(*tapandHold);
    tapandHold->clear();
    actionCount = 0;
    for (auto& a : actions)
        if (a) a();
}

void pickupBtn::start() {
    if (!PickUpButton) PickUpButton = gameObject().getComponent<Button>();
    _PressedTime = PressedTime;
}

void pickupBtn::pointerDown() {
    grow::setCastRay(false);
    ispressed = true;
}

void pickupBtn::pointerUp() {
    ispressed = false;
    PressedTime = _PressedTime;
    heldSteps_ = 0;
    // Scheduled on the look ray itself: the button may be hidden by the tap it ends.
    if (RaycastModul* ray = RaycastModul::Instance()) {
        ray->cancelInvoke("RayOn");
        ray->invoke("RayOn", 0.1f, [] { grow::setCastRay(true); });
    }
}

void pickupBtn::update() {
    Button* button = PickUpButton.get();
    const bool byInput = input().button("Interact");
    const bool held = (button && button->pressed()) || byInput;
    if (held && !held_) {
        heldByInput_ = byInput;
        pointerDown();
    }
    if (held && PressedTime >= 0) {
        const double step = engine().clock().fixedDeltaTime();
        ++heldSteps_;
        // The steps the start value asks for, rounded so that float noise in 1.5 / 0.02 is no
        // 76th step; a share of a step still counts as one.
        const int needed = static_cast<int>(std::ceil(_PressedTime / step - 1e-4));
        PressedTime =
            heldSteps_ >= needed ? 0.0f : static_cast<float>(_PressedTime - heldSteps_ * step);
        if (PressedTime <= 0 && actionCount > 0 && button) {
            button->onClick.removeAllListeners();
            button->onClick.addListener([] { pickupBtn::TapAndHold(); });
        }
    }
    if (!held && held_) {
        // Releasing the input button is the tap; a pointer's tap comes from the button itself.
        const bool tap = heldByInput_;
        pointerUp();
        if (tap && button) button->click();
    }
    held_ = held;
}

void pickupBtn::onEnable() {
    if (UIManager* ui = UIManager::Instance())
        if (GameObject* cross = ui->crossHover.get()) cross->setActive(false);
}

void pickupBtn::onDisable() {
    if (held_) {
        held_ = false;
        pointerUp();
    }
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    GameObject* items = ui->GamePlayCanvaseItems.SeadUI.get();
    GameObject* pots = ui->GamePlayCanvaseItems.PotUI.get();
    const bool panelOpen =
        (items && items->activeInHierarchy()) || (pots && pots->activeInHierarchy());
    if (!panelOpen)
        if (GameObject* cross = ui->crossHover.get()) cross->setActive(true);
}

void pickupBtn::onDestroy() {
    ispressed = false;
    remove();
}

void pickupBtn::describe(Fields<pickupBtn>& f) {
    f.field("PressedTime", &pickupBtn::PressedTime).field("PickUpButton", &pickupBtn::PickUpButton);
}

}  // namespace canopy
