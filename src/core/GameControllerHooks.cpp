// The game controller's calls into the HUD, sound, market, review and analytics.
#include "core/GameController.h"
#include "core/GameHooks.h"
#include "core/ReferenceManager.h"
#include "platform/ui/button.h"
#include "platform/world/audio_listener.h"
#include "platform/world/audio_source.h"
#include "platform/world/box_collider.h"

namespace canopy {

// Switches only the door's collider, not its object; a scene without a door is left alone.
void GameController::setShopDoorEnabled(bool enabled) {
    if (BoxCollider* door = ShopDoor.get()) door->setEnabled(enabled);
}

// Each button is checked on its own, so one missing button does not keep the other from changing.
void GameController::setStoreButtonsInteractable(bool interactable) {
    ReferenceManager* refs = ReferenceManager::Instance();
    if (!refs) return;
    if (Button* b = refs->Store.get()) b->interactable = interactable;
    if (Button* b = refs->ShopBtn.get()) b->interactable = interactable;
}

// The flag is static and outlives a scene, which is why start() clears it explicitly.
void GameController::setAudioPaused(bool paused) {
    AudioListener::pause = paused;
}

void GameController::logEvent(const std::string& name) {
    logAnalyticsEvent(name);
}

void GameController::showReviewDialogue() {
    requestReview();
}

void GameController::ActiveStoreWithPanel(int panelId) {
    openMarket(panelId);
}

// Passes the press on to the HUD's own button, so both routes run the same click handling; a
// missing object or button component makes it do nothing.
void GameController::OnclickPickUpButton() {
    GameObject* pick = hudPickUpButton();
    if (Button* b = pick ? pick->getComponent<Button>() : nullptr) b->click();
}

void GameController::AcceptOrder() {
    acceptOrder(*this);
}

void GameController::BuyAccessory() {
    buyAccessory(*this);
}

}  // namespace canopy
