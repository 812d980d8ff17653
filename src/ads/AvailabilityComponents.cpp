// The small components of the reward panels: button state by ad availability, the cash label,
// and the stand-alone load panel.
#include <string>

#include "ads/AdConnectionCheck.h"
#include "ads/AdCountdownPanel.h"
#include "ads/AdResponseHandler.h"
#include "ads/AdsManager.h"
#include "ads/AdsSeams.h"
#include "ads/RewardValueUpdate.h"
#include "ads/VeltrixAdManager.h"
#include "platform/ads/ad_provider.h"
#include "platform/device.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace canopy {

// Availability is checked when the object is enabled and not again while it stays up.
// stoppedOffline_ carries the offline result to the next enabling. Online with no ad ready and no
// offline stop before, the button keeps the state it had.
void AdConnectionCheck::onEnable() {
    Button* button = RewardButton.get();
    if (ads::adProvider().needsNetwork() && !device().networkReachable) {
        adseams::showConnectionError();
        if (button) button->interactable = false;
        if (GameObject* o = Overlay.get()) o->setActive(true);
        stoppedOffline_ = true;
        return;
    }
    if (GameObject* o = Overlay.get()) o->setActive(false);
    VeltrixAdManager* wrapper = VeltrixAdManager::Instance();
    const bool ready = wrapper && (wrapper->RewardAdsLoadedStatus() ||
                                   wrapper->RewardedInterstitialLoadedStatus());
    // Back online with no ad yet, the button works too: it leads to the not-available panel.
    if (button && (ready || stoppedOffline_)) button->interactable = true;
    stoppedOffline_ = false;
}

void RewardValueUpdate::onEnable() {
    const AdsManager* manager = AdsManager::Instance();
    // The label is the first child. Without a Text on it, or without a manager, nothing is
    // written.
    GameObject* label = gameObject().child(0);
    Text* text = label ? label->getComponent<Text>() : nullptr;
    if (!manager || !text) return;
    text->text = std::to_string(manager->cashForLevel(adseams::currentLevel()));
}

void AdCountdownPanel::start() {
    if (Button* b = adLoadButton.get()) b->onClick.addListener([this] { LoadAd(); });
    if (Button* b = retryButton.get()) {
        b->onClick.addListener([this] { Retry(); });
        b->gameObject().setActive(false);
    }
    if (GameObject* p = loadingPanel.get()) p->setActive(false);
}

void AdCountdownPanel::LoadAd() {
    VeltrixAdManager* wrapper = VeltrixAdManager::Instance();
    if (wrapper && wrapper->RewardAdsLoadedStatus()) {
        adLoaded = true;
        return;
    }
    // Nothing ready: ask for one and count down before the retry.
    if (AdResponseHandler* handle = AdResponseHandler::Instance()) handle->LoadReward();
    // A press during the countdown repeats the request but must not start a second countdown,
    // since both would lower the same countdownValue.
    if (countingDown) return;
    if (GameObject* p = loadingPanel.get()) p->setActive(true);
    startTask(countdown());
}

void AdCountdownPanel::Retry() {
    countdownValue = 5;
    if (Text* t = countText.get()) t->text = std::to_string(countdownValue);
    adLoaded = false;
    // A stopped countdown never reaches its own reset of this flag, so without this line LoadAd
    // would return before starting a new one.
    countingDown = false;
    stopAllTasks();
    if (GameObject* p = loadingPanel.get()) p->setActive(false);
    if (Button* b = retryButton.get()) b->gameObject().setActive(false);
    LoadAd();
}

Task AdCountdownPanel::countdown() {
    countingDown = true;
    // From 5 the label shows 5, 4, 3, 2 and 1 for a second each, then the retry button appears.
    // Zero is never written, and an ad that loads meanwhile does not cut the wait short.
    while (countdownValue > 0) {
        if (Text* t = countText.get()) t->text = std::to_string(countdownValue);
        --countdownValue;
        co_await WaitForSeconds{1.0f};
    }
    countingDown = false;
    if (Button* b = retryButton.get()) b->gameObject().setActive(true);
}

}  // namespace canopy
