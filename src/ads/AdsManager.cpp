/*
 * Times the interstitials and runs the rewarded-ad requests from one manager that is kept across
 * scene loads. A one-second clock advances two counters: one leads to the next interstitial, the
 * other reopens the gate canSHowInterstitial that ShowInterstitialAd obeys. A rewarded request
 * clears rewardedAdEvent, shows the ad and then adds its grant, which fires later from the ad
 * callbacks, while a skip action fires from update(). The grants go to GameController, to stored
 * counts or through adseams to the panels, shelves and plants.
 */
#include "ads/AdsManager.h"

#include <string>
#include <utility>

#include "ads/AdResponseHandler.h"
#include "ads/AdsSeams.h"
#include "ads/VeltrixAdManager.h"
#include "core/GameController.h"
#include "core/StaticVariables.h"
#include "core/StoredKeys.h"
#include "core/Tutorial.h"
#include "platform/engine.h"
#include "platform/kv_store.h"
#include "platform/log.h"

namespace canopy {

namespace {
// Adds one to a stored count and returns the new value.
int addOne(const std::string& key) {
    const int now = kvStore().getInt(key, 0) + 1;
    kvStore().setInt(key, now);
    return now;
}
}  // namespace

int AdsManager::cashForLevel(int level) const {
    // The empty check comes first because last would be -1. With {100, 200, 300}, level -1 pays
    // 100, level 1 pays 200 and level 7 pays 300.
    if (CashLevelWise.empty()) return 0;
    const int last = static_cast<int>(CashLevelWise.size()) - 1;
    return CashLevelWise[static_cast<std::size_t>(level < 0 ? 0 : (level > last ? last : level))];
}

void AdsManager::awake() {
    for (AdsManager* other : engine().findObjectsOfType<AdsManager>(true))
        if (other != this && !other->duplicate_) {
            // The flag is needed besides the destroy: start() reads it so that a second clock does
            // not run, and other copies ignore a flagged one when they look for a rival.
            duplicate_ = true;
            engine().destroy(gameObject());
            return;
        }
    engine().dontDestroyOnLoad(gameObject());
}

void AdsManager::start() {
    if (!duplicate_) startTask(interstitialClock());
}

void AdsManager::update() {
    // A skip action runs on the frame after its request, whatever the ad does.
    if (skipEvent) {
        // The event is moved out and the optional emptied before the call, so a listener that
        // makes a new request can arm skipEvent again without losing it here.
        GameEvent fired = std::move(*skipEvent);
        skipEvent.reset();
        fired.invoke();
    }
}

// --- Showing ------------------------------------------------------------------------------------

void AdsManager::ShowRewardedAd() {
    VeltrixAdManager* wrapper = VeltrixAdManager::Instance();
    if (!wrapper) return;
    if (wrapper->RewardAdsLoadedStatus()) {
        AdResponseHandler::holdForAd(true);
        wrapper->ShowRewardedAd();
    } else if (wrapper->RewardedInterstitialLoadedStatus()) {
        wrapper->ShowRewardedInterstitialAd();
    }
}

void AdsManager::ShowInterstitialAd() {
    VeltrixAdManager* wrapper = VeltrixAdManager::Instance();
    if (!wrapper || !wrapper->InterstitialAdLoadedStatus()) {
        log::info("ads: no interstitial loaded to show");
        return;
    }
    if (!StaticVariables::canSHowInterstitial) return;
    AdResponseHandler::holdForAd(false);
    wrapper->ShowInterstitialAd();
}

// --- The interstitial clock ---------------------------------------------------------------------

Task AdsManager::interstitialClock() {
    for (;;) {
        co_await WaitForSeconds{1.0f};
        ++secondsPassed;
        ++SecondPassedforNonIntruptive;
        adseams::updateAdCountdown(AutoShowADAfter - secondsPassed);
        // The hint shows where there is an instruction bar; the cycle ends either way, so a
        // scene without one (the menu) does not stall the clock past its moment.
        if (secondsPassed == AutoShowADAfter - kCountdownSeconds &&
            StaticVariables::canSHowInterstitial) {
            adseams::showAdCountdown(kCountdownSeconds);
            startTask(OffInstBar());
        }
        // The ad is tried before the gate is opened. After an interstitial closes, both counters
        // start at 0 with the gate shut; with the default 60 and an ad loaded, the tries at 60 and
        // 120 are refused, the second just before the gate opens. The hint then comes at 176 and
        // the ad at 180.
        if (secondsPassed == AutoShowADAfter) CheckIfAdvertisementTime();
        if (SecondPassedforNonIntruptive == kGateSeconds) checkIf120Secondpassed();
    }
}

void AdsManager::CheckIfAdvertisementTime() {
    VeltrixAdManager* wrapper = VeltrixAdManager::Instance();
    // secondsPassed must be strictly above secondsToShowAd. The stored No_ADS is read on this
    // timed path only; ShowInterstitialAd does not look at it.
    if (secondsPassed <= secondsToShowAd || !wrapper || !wrapper->InterstitialAdLoadedStatus() ||
        kvStore().getInt(keys::No_ADS, 0) == 1)
        return;
    // Zeroed before the show, so a try that the gate refuses still starts a new cycle.
    secondsPassed = 0;
    rewardedAdEvent = GameEvent{};
    ShowInterstitialAd();
}

void AdsManager::checkIf120Secondpassed() {
    StaticVariables::canSHowInterstitial = true;
    SecondPassedforNonIntruptive = 0;
}

Task AdsManager::OffInstBar() {
    // Real seconds run on whatever happens to game time. Five is one more than the hint's four, so
    // the bar comes back after the ad's moment, and a cycle whose ad was not loaded still starts
    // again.
    co_await WaitForRealSeconds{5.0f};
    secondsPassed = 0;
    SecondPassedforNonIntruptive = 0;
    adseams::endAdCountdown();
}

void AdsManager::ResetDisruptiveadTimer() {
    secondsPassed = 0;
    SecondPassedforNonIntruptive = 0;
    adseams::restoreInstruction();
}

// --- The rewarded protocol ----------------------------------------------------------------------

bool AdsManager::requestReward(RewardFlow flow) {
    VeltrixAdManager* wrapper = VeltrixAdManager::Instance();
    if (!wrapper || !wrapper->RewardAdsLoadedStatus()) {
        adseams::openNotAvailable();
        if (flow.again) adseams::setRetry(flow.again);
        return false;
    }
    // Old listeners go first, so a grant whose ad never paid out cannot be paid by this one.
    rewardedAdEvent = GameEvent{};
    if (flow.skip) skipEvent = GameEvent{};
    if (flow.closeStorePanels) adseams::closeStoreAndShop();
    // Set before the show, so a failure reported during that call already finds this flow.
    currentRetry_ = flow.again;
    ShowRewardedAd();
    if (flow.grant) rewardedAdEvent.addListener(std::move(flow.grant));
    if (flow.skip && skipEvent) skipEvent->addListener(std::move(flow.skip));
    // True means that the show was asked for, not that the ad was watched or the grant paid.
    return true;
}

// --- Grants -------------------------------------------------------------------------------------

void AdsManager::CalculateAndDeliverCashReward() {
    const int cash = cashForLevel(storedLevel());
    if (GameController* gm = GameController::Instance()) gm->UpdateCurrency(cash);
    adseams::flyIn(AnimationSound::cash, cash);
    // The shortage the panel was about is over.
    adseams::closeShortagePanels();
}

void AdsManager::CalculateAndDeliverGoldReward() {
    if (GameController* gm = GameController::Instance()) gm->UpdateGold(2);
    adseams::flyIn(AnimationSound::Gold, 2);
    adseams::closeShortagePanels();
}

void AdsManager::CalculateAndDeliverEnergyReward() {
    if (GameController* gm = GameController::Instance()) gm->UpdateEnergy(30);
    adseams::flyIn(AnimationSound::energy, 30);
    adseams::closeShortagePanels();
}

void AdsManager::GiveBudsOnAd(int index, int amount) {
    adseams::closeStoreAndShop();
    adseams::budsArrived(index, amount);
}

void AdsManager::GiveDoubleReward() {
    // One sale is doubled once: with its popup gone (paid, by OK or an earlier ad) a retry or a
    // second press has nothing to double.
    if (!adseams::saleToDouble()) return;
    VeltrixAdManager* wrapper = VeltrixAdManager::Instance();
    // The retry looks the manager up when it runs instead of capturing this, so it does nothing if
    // the manager is gone by then.
    auto again = [] {
        if (AdsManager* m = AdsManager::Instance()) m->GiveDoubleReward();
    };
    if (!wrapper || !wrapper->RewardAdsLoadedStatus()) {
        adseams::openNotAvailable();
        adseams::setRetry(again);
        return;
    }
    // Paid at once, so nothing an earlier ad left armed may ride on this one.
    rewardedAdEvent = GameEvent{};
    currentRetry_ = again;
    ShowRewardedAd();
    UpdateDoubleReward();
    if (inTutorial()) adseams::tutorialCompleted();
}

void AdsManager::UpdateDoubleReward() {
    adseams::paySaleDoubled();
}

void AdsManager::GivePotFourAfterAd(int index) {
    adseams::showOwnedPots(index, addOne(keyWithNumber(keys::TotalPotPrefix, index)));
}

void AdsManager::GivePotFourHUD(int index) {
    // The count goes up before the placing because the pot is taken from stock: with 0 owned it
    // becomes 1, then 0 again.
    addOne(keyWithNumber(keys::TotalPotPrefix, index));
    // Straight onto the shelf, from stock: the owned count ends where it was.
    adseams::placePotOnCurrentShelf(index);
}

void AdsManager::GiveNutrientOnAd(int index) {
    adseams::showOwnedNutrients(index, addOne(keyWithNumber(keys::TotalNiutrientsPrefix, index)));
    adseams::closeSeedPicker();
}

void AdsManager::GiveNutrientOnHUD(int pop) {
    adseams::showOwnedNutrients(pop, addOne(keyWithNumber(keys::TotalNiutrientsPrefix, pop)));
    adseams::feedCurrentPlant(pop);
}

// Methods are registered under these texts, which can differ from the C++ names: GiveNutrientOnAd
// is known as GiveNiutrientOnAd. Changing a text breaks whatever refers to it by name.
void AdsManager::describe(Fields<AdsManager>& f) {
    f.field("CashLevelWise", &AdsManager::CashLevelWise)
        .field("secondsToShowAd", &AdsManager::secondsToShowAd)
        .field("AutoShowADAfter", &AdsManager::AutoShowADAfter)
        .field("rewardedAdEvent", &AdsManager::rewardedAdEvent)
        .op("ShowRewardedAd", &AdsManager::ShowRewardedAd)
        .op("ShowInterstitialAd", &AdsManager::ShowInterstitialAd)
        .op("ResetDisruptiveadTimer", &AdsManager::ResetDisruptiveadTimer)
        .op("CalculateAndDeliverCashReward", &AdsManager::CalculateAndDeliverCashReward)
        .op("CalculateAndDeliverGoldReward", &AdsManager::CalculateAndDeliverGoldReward)
        .op("CalculateAndDeliverEnergyReward", &AdsManager::CalculateAndDeliverEnergyReward)
        .op("GiveDoubleReward", &AdsManager::GiveDoubleReward)
        .op("GivePotFourAfterAd", &AdsManager::GivePotFourAfterAd)
        .op("GivePotFourHUD", &AdsManager::GivePotFourHUD)
        .op("GiveNiutrientOnAd", &AdsManager::GiveNutrientOnAd)
        .op("GiveNiutrientOnHUD", &AdsManager::GiveNutrientOnHUD);
}

}  // namespace canopy
