// The game controller's calls into the HUD, sound, market, review and analytics.
#include "core/FlyIn.h"
#include "core/GameManager1.h"
#include "core/ReferenceManager.h"
#include "core/Seams.h"
#include "platform/ui/button.h"
#include "platform/world/audio_listener.h"
#include "platform/world/audio_source.h"
#include "platform/world/box_collider.h"
#include "services/RemoteConfigManager.h"
#include "services/ReviewPrompt.h"
#include "ui/UIManager.h"

namespace canopy {

void GameManager1::showRPPopup(GameObject& popup, int rp) {
    ui::countUpOn(popup, rp);
    popup.setActive(true);
}

void GameManager1::setLevelDetailButtonEnabled(UIManager& ui, bool enabled) {
    GameObject* panel = ui.LevelDetail.levelDetail.get();
    Transform* parent = panel ? panel->transform().parent() : nullptr;
    if (!parent) return;
    if (Button* b = parent->gameObject().getComponent<Button>()) b->setEnabled(enabled);
}

void GameManager1::setShopDoorEnabled(bool enabled) {
    if (BoxCollider* door = ShopDoor.get()) door->setEnabled(enabled);
}

void GameManager1::setStoreButtonsInteractable(bool interactable) {
    ReferenceManager* refs = ReferenceManager::Instance();
    if (!refs) return;
    if (Button* b = refs->Store.get()) b->interactable = interactable;
    if (Button* b = refs->ShopBtn.get()) b->interactable = interactable;
}

void GameManager1::setAudioPaused(bool paused) {
    AudioListener::pause = paused;
}

void GameManager1::logEvent(const std::string& name) {
    RemoteConfigManager::LogFBEvent(name);
}

void GameManager1::showReviewDialogue() {
    services::showReviewDialogue();
}

void GameManager1::ActiveStoreWithPanle(int panelId) {
    openMarket(panelId);
}

void GameManager1::OnclickPickUpButton() {
    UIManager* ui = UIManager::Instance();
    GameObject* pick = ui ? ui->GamePlayCanvaseItems.PickUpButton.get() : nullptr;
    if (Button* b = pick ? pick->getComponent<Button>() : nullptr) b->click();
}

}  // namespace canopy
