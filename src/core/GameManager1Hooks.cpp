// The game controller's calls into the HUD, sound, market, review and analytics.
#include "core/GameHooks.h"
#include "core/GameManager1.h"
#include "core/ReferenceManager.h"
#include "platform/ui/button.h"
#include "platform/world/audio_listener.h"
#include "platform/world/audio_source.h"
#include "platform/world/box_collider.h"

namespace canopy {

void GameManager1::setShopDoorEnabled(bool enabled) {
    if (BoxCollider* door = ShopDoor.get()) door->setEnabled(enabled);
}

// Each button is tested on its own, so a missing Store button does not keep ShopBtn from being
// switched.
void GameManager1::setStoreButtonsInteractable(bool interactable) {
    ReferenceManager* refs = ReferenceManager::Instance();
    if (!refs) return;
    if (Button* b = refs->Store.get()) b->interactable = interactable;
    if (Button* b = refs->ShopBtn.get()) b->interactable = interactable;
}

// The flag is static, so it is shared by the whole game and not tied to this controller.
void GameManager1::setAudioPaused(bool paused) {
    AudioListener::pause = paused;
}

void GameManager1::logEvent(const std::string& name) {
    logAnalyticsEvent(name);
}

void GameManager1::showReviewDialogue() {
    requestReview();
}

void GameManager1::ActiveStoreWithPanle(int panelId) {
    openMarket(panelId);
}

// A missing hook, a null object and an object without a Button all end in a null b, and the tap is
// then dropped.
void GameManager1::OnclickPickUpButton() {
    GameObject* pick = hudPickUpButton();
    if (Button* b = pick ? pick->getComponent<Button>() : nullptr) b->click();
}

// Passes this controller along, so the shop's hook works on the instance that was called.
void GameManager1::AcceptOrder() {
    acceptOrder(*this);
}

void GameManager1::BuyAccessory() {
    buyAccessory(*this);
}

}  // namespace canopy
