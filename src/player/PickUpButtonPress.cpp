/*
 * Turns a press of the button, or of the "Interact" input, into a tap or a hold. A press that
 * lasts long enough swaps the button's tap listeners for the queued hold actions, and these run
 * when the click comes on release. The hold list, its count and ispressed are static: LookRay
 * fills the list and reads the flag.
 */
#include "player/PickUpButtonPress.h"

#include <cmath>

#include "growroom/GrowRoomShared.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/ui/button.h"
#include "player/LookRay.h"
#include "ui/UIManager.h"

namespace canopy {

void PickUpButtonPress::listneradd(std::function<void()> x) {
    tapandHold->push_back(std::move(x));
    ++actionCount;
}

void PickUpButtonPress::remove() {
    tapandHold->clear();
    actionCount = 0;
}

void PickUpButtonPress::TapAndHold() {
    // The list is emptied before the actions run, so one that queues a new action neither disturbs
    // this loop nor loses what it queued.
    auto actions = std::move(*tapandHold);
    tapandHold->clear();
    actionCount = 0;
    for (auto& a : actions)
        if (a) a();
}

void PickUpButtonPress::start() {
    if (!PickUpButton) PickUpButton = gameObject().getComponent<Button>();
    // Keeps the full hold time, as PressedTime itself counts down and is restored from this on
    // release.
    _PressedTime = PressedTime;
}

void PickUpButtonPress::pointerDown() {
    grow::setCastRay(false);
    ispressed = true;
}

void PickUpButtonPress::pointerUp() {
    ispressed = false;
    PressedTime = _PressedTime;
    heldSteps_ = 0;
    // Scheduled on the look ray itself: the button may be hidden by the tap it ends.
    if (LookRay* ray = LookRay::Instance()) {
        // Dropping the pending call restarts the delay: releases at 0 and 0.05 s give one RayOn,
        // at 0.15 s.
        ray->cancelInvoke("RayOn");
        ray->invoke("RayOn", 0.1f, [] { grow::setCastRay(true); });
    }
}

void PickUpButtonPress::update() {
    Button* button = PickUpButton.get();
    const bool byInput = input().button("Interact");
    const bool held = (button && button->pressed()) || byInput;
    if (held && !held_) {
        // Remembered for the release, when byInput is already false.
        heldByInput_ = byInput;
        pointerDown();
    }
    if (held && PressedTime >= 0) {
        const double step = engine().clock().fixedDeltaTime();
        ++heldSteps_;
        // The steps the start value asks for, rounded so that float noise in 1.5 / 0.02 is no
        // 76th step; a share of a step still counts as one.
        const int needed = static_cast<int>(std::ceil(_PressedTime / step - 1e-4));
        // Worked out from the start value each time, so rounding errors do not add up: with 1.5
        // and a step of 0.02, 30 steps leave 0.9 and the 75th gives 0.
        PressedTime =
            heldSteps_ >= needed ? 0.0f : static_cast<float>(_PressedTime - heldSteps_ * step);
        // With no hold action queued the tap listeners stay, so a long press still acts as a tap.
        if (PressedTime <= 0 && actionCount > 0 && button) {
            button->onClick.removeAllListeners();
            button->onClick.addListener([] { PickUpButtonPress::TapAndHold(); });
        }
    }
    if (!held && held_) {
        // Releasing the input button is the tap; a pointer's tap comes from the button itself.
        const bool tap = heldByInput_;
        // This resets the countdown but not the listeners, so the click after a long press still
        // reaches TapAndHold.
        pointerUp();
        if (tap && button) button->click();
    }
    held_ = held;
}

void PickUpButtonPress::onEnable() {
    if (UIManager* ui = UIManager::Instance())
        if (GameObject* cross = ui->crossHover.get()) cross->setActive(false);
}

void PickUpButtonPress::onDisable() {
    // A press cut off by hiding the button ends here without a click.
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

void PickUpButtonPress::onDestroy() {
    // Static state outlives the component; a flag left true would stop LookRay from hiding the
    // button while its ray is off.
    ispressed = false;
    remove();
}

void PickUpButtonPress::describe(Fields<PickUpButtonPress>& f) {
    f.field("PressedTime", &PickUpButtonPress::PressedTime)
        .field("PickUpButton", &PickUpButtonPress::PickUpButton);
}

}  // namespace canopy
