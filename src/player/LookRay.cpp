/*
 * Casts a ray from the main camera on each update and turns what it meets into the state of the
 * interaction button. The Interactable on the hit object returns a LookAnswer, which look()
 * applies to the button's tap listeners, the hold list of PickUpButtonPress, the icon and the
 * button's visibility. The hide flag in FloorFlags is read after the answer, so it wins over a
 * target that asks for the button.
 */
#include "player/LookRay.h"

#include "core/FloorFlags.h"
#include "core/GameController.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/world/box_collider.h"
#include "platform/world/camera.h"
#include "platform/world/physics_system.h"
#include "player/PickUpButtonPress.h"
#include "ui/Interactable.h"
#include "ui/UIManager.h"

namespace canopy {

void LookRay::FitImageOnCard(Vec2 Cardimage, Image& itemImage) {
    RectTransform& rt = rectTransformOf(itemImage.gameObject());
    const Vec2 old = rt.sizeDelta;
    // A height of zero would divide by zero below. Otherwise a 200 x 100 image on a card 50 high
    // becomes 200 * 50 / 100 = 100 wide and 50 high; the card's width plays no part.
    if (old.y <= 0) return;
    rt.sizeDelta = {old.x * Cardimage.y / old.y, Cardimage.y};
}

void LookRay::update() {
    look();
}

void LookRay::look() {
    UIManager* ui = UIManager::Instance();
    GameController* gm = GameController::Instance();
    GameObject* buttonObj = ui ? ui->GamePlayCanvaseItems.PickUpButton.get() : nullptr;
    Button* button = buttonObj ? buttonObj->getComponent<Button>() : nullptr;
    GameObject* highlight = buttonObj ? buttonObj->child(0) : nullptr;
    Image* icon = DummyPickUpBtn.get();
    const std::string neutral = ui ? ui->DefaultIntrectSprite : std::string();
    auto showButton = [&](bool on) {
        if (buttonObj) buttonObj->setActive(on);
    };

    if (!castRay) {
        // A button being pressed is left as it is, because pointerDown itself asks for the ray to
        // be turned off, and hiding the button then would cut the press short.
        if (!PickUpButtonPress::ispressed) {
            showButton(false);
            if (highlight) highlight->setActive(false);
        }
    } else {
        if (highlight) highlight->setActive(true);
        Camera* cam = Camera::main();
        std::optional<RaycastHit> hit;
        if (cam)
            hit = physics::raycast(cam->transform().position(), cam->transform().forward(),
                                   RayLength, static_cast<uint32_t>(layerMask));
        if (!hit || !hit->collider) {
            hitObject.reset();
            showButton(false);
        } else {
            GameObject& obj = *hit->gameObject;
            if (ui)
                if (Text* caption = ui->GamePlayCanvaseItems.PickButtonText.get())
                    caption->text.clear();
            if (icon) icon->sprite = neutral;
            Interactable* thing = obj.getComponent<Interactable>();
            // An object without an Interactable, such as a plain wall, takes the same steps with a
            // default LookAnswer.
            const LookAnswer answer = thing ? thing->lookedAt() : LookAnswer{};
            if (answer.keepAsHit) hitObject = Ref<GameObject>(&obj);
            // This runs every frame the target is in view, so the old listeners must go before the
            // tap is added below, or the taps would pile up frame by frame.
            if (answer.clearTaps && button) button->onClick.removeAllListeners();
            if (answer.hold) {
                // Clearing first leaves exactly one hold action queued, however many frames the
                // look lasts.
                PickUpButtonPress::remove();
                PickUpButtonPress::listneradd(answer.hold);
            }
            if (answer.tap && button) button->onClick.addListener(answer.tap);
            if (answer.icon && icon) icon->sprite = *answer.icon;
            // A Door answers AsItWas with clearTaps false, so looking at one changes neither the
            // button's visibility nor its listeners.
            if (answer.button != LookAnswer::Button::AsItWas)
                showButton(answer.button == LookAnswer::Button::Shown);
            // Repeating this each frame changes nothing once the heights match, since the width is
            // then scaled by 1.
            if (icon && buttonObj) FitImageOnCard(rectTransformOf(*buttonObj).sizeDelta, *icon);
        }
        if (gm && FloorFlags::of(*gm).HidepickUpButton) showButton(false);
    }

    // Whatever happened: the button itself and its highlight keep the neutral look; the
    // target's icon shows only on the icon image.
    if (buttonObj) {
        if (Image* own = buttonObj->getComponent<Image>()) own->sprite = neutral;
        if (highlight)
            if (Image* h = highlight->getComponent<Image>()) {
                h->sprite = neutral;
                h->setNativeSize();
            }
    }
    if (ui)
        if (Text* caption = ui->GamePlayCanvaseItems.PickButtonText.get())
            caption->setEnabled(false);
}

void LookRay::describe(Fields<LookRay>& f) {
    f.field("castRay", &LookRay::castRay)
        .field("RayLength", &LookRay::RayLength)
        .field("layerMask", &LookRay::layerMask)
        .field("DummyPickUpBtn", &LookRay::DummyPickUpBtn);
}

}  // namespace canopy
