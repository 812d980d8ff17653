/*
 * The balance lives only in the key-value store, so the affordability test and the payment work on
 * the same figure. A card tests cash(), then either calls cantBuy() or goes through payCash(),
 * flyCashFrom() and tutorialHandOff() in that order. Panels and managers are looked up on each
 * call, and a missing one skips its step without stopping the purchase.
 */
#include "market/MarketShared.h"

#include "ads/VeltrixAdManager.h"
#include "core/GameController.h"
#include "core/GameHooks.h"
#include "core/ReferenceManager.h"
#include "market/StorePanelSelection.h"
#include "platform/kv_store.h"
#include "platform/ui/button.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "services/RemoteConfigManager.h"
#include "ui/FlyIn.h"
#include "ui/UIManager.h"

namespace canopy::market {

int cash() {
    return kvStore().getInt(GameController::totalCash, 0);
}

void payCash(int price) {
    kvStore().setInt(GameController::totalCash, cash() - price);
}

void flyCashFrom(int price, const Button* at) {
    UIManager* ui = UIManager::Instance();
    if (GameObject* group = ui ? ui->cashAnimParent.get() : nullptr) {
        // The group moves before the fly-in starts, so the animation sets off from the tapped
        // card. Without a button it starts from wherever the group already is.
        if (at) group->transform().setPosition(at->gameObject().transform().position());
        ui::startFlyIn(*group, -price, false);
    }
    // The cards call payCash() first, so the price is not passed again here.
    if (GameController* gm = GameController::Instance()) gm->UpdateCurrency(0);
}

void sendEvent(std::string_view name) {
    RemoteConfigManager::LogFBEvent(name);
}

bool tutorialWatered() {
    // The canopy:: qualifier is needed: a plain tutorialWatered() would find this function and
    // recurse without end.
    return canopy::tutorialWatered();
}

void setTutorialWatered() {
    canopy::setTutorialWatered();
}

bool rewardedAdReady() {
    const VeltrixAdManager* ads = VeltrixAdManager::Instance();
    return ads && ads->RewardAdsLoadedStatus();
}

void cantBuy(const std::string& name) {
    if (StorePanelSelection* panel = StorePanelSelection::Instance())
        show(panel->CantBuy.get(), true);
    sendEvent(name);
}

void tutorialHandOff(Button* buy, std::string_view tutorialKey) {
    ReferenceManager* refs = ReferenceManager::Instance();
    GameObject* pointer = refs ? refs->storeBacktutorial.get() : nullptr;
    if (!inTutorial()) {
        show(pointer, false);
        return;
    }
    setInteractable(buy, false);
    setInteractable(backButton(), true);
    if (!tutorialKey.empty()) kvStore().setInt(tutorialKey, 1);
    show(pointer, true);
}

Button* backButton() {
    StorePanelSelection* panel = StorePanelSelection::Instance();
    GameObject* back = panel ? panel->BackBtn.get() : nullptr;
    return back ? back->getComponent<Button>() : nullptr;
}

ScrollRect* marketStrip() {
    StorePanelSelection* panel = StorePanelSelection::Instance();
    return panel ? panel->allContent.get() : nullptr;
}

bool offeredForAd(int id, int pick) {
    // The pick > 0 test matters for card 0: with pick 0, id 0 would otherwise match. With pick 2
    // only card 2 is offered.
    return tutorialComplete() && pick > 0 && id == pick;
}

void show(GameObject* object, bool on) {
    if (object) object->setActive(on);
}

void setInteractable(Button* button, bool on) {
    if (button) button->interactable = on;
}

void setScrollEnabled(ScrollRect* scroll, bool on) {
    if (scroll) scroll->setEnabled(on);
}

void setText(GameObject* object, const std::string& text) {
    if (Text* t = object ? object->getComponent<Text>() : nullptr) t->text = text;
}

std::string shortPrice(int price) {
    // Integer division drops the remainder: 999 stays "999" and 2999 becomes "2K".
    return price >= 1000 ? std::to_string(price / 1000) + "K" : std::to_string(price);
}

}  // namespace canopy::market
