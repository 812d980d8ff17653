#include "ads/AdsManager.h"

#include <utility>

#include "ads/AdResponseHandler.h"
#include "ads/AdsHost.h"
#include "ads/VeltrixAdManager.h"
#include "core/StaticVariables.h"
#include "core/StoredKeys.h"
#include "core/Tutorial.h"
#include "platform/engine.h"
#include "platform/kv_store.h"
#include "platform/log.h"

namespace canopy {

int AdsManager::cashForLevel(int level) const {
    if (CashLevelWise.empty()) return 0;
    const int last = static_cast<int>(CashLevelWise.size()) - 1;
    return CashLevelWise[static_cast<std::size_t>(level < 0 ? 0 : (level > last ? last : level))];
}

void AdsManager::awake() {
    for (AdsManager* other : engine().findObjectsOfType<AdsManager>(true))
        if (other != this && !other->duplicate_) {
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
        adshost::updateAdCountdown(AutoShowADAfter - secondsPassed);
        // The hint shows where there is an instruction bar; the cycle ends either way, so a
        // scene without one (the menu) does not stall the clock past its moment.
        if (secondsPassed == AutoShowADAfter - kCountdownSeconds &&
            StaticVariables::canSHowInterstitial) {
            adshost::showAdCountdown(kCountdownSeconds);
            startTask(OffInstBar());
        }
        if (secondsPassed == AutoShowADAfter) CheckIfAdvertisementTime();
        if (SecondPassedforNonIntruptive == kGateSeconds) checkIf120Secondpassed();
    }
}

void AdsManager::CheckIfAdvertisementTime() {
    VeltrixAdManager* wrapper = VeltrixAdManager::Instance();
    if (secondsPassed <= secondsToShowAd || !wrapper || !wrapper->InterstitialAdLoadedStatus() ||
        kvStore().getInt(keys::No_ADS, 0) == 1)
        return;
    secondsPassed = 0;
    rewardedAdEvent = GameEvent{};
    ShowInterstitialAd();
}

void AdsManager::checkIf120Secondpassed() {
    StaticVariables::canSHowInterstitial = true;
    SecondPassedforNonIntruptive = 0;
}

Task AdsManager::OffInstBar() {
    co_await WaitForRealSeconds{5.0f};
    secondsPassed = 0;
    SecondPassedforNonIntruptive = 0;
    adshost::endAdCountdown();
}

void AdsManager::ResetDisruptiveadTimer() {
    secondsPassed = 0;
    SecondPassedforNonIntruptive = 0;
    adshost::restoreInstruction();
}

// --- The rewarded protocol ----------------------------------------------------------------------

bool AdsManager::requestReward(RewardFlow flow) {
    VeltrixAdManager* wrapper = VeltrixAdManager::Instance();
    if (!wrapper || !wrapper->RewardAdsLoadedStatus()) {
        adshost::openNotAvailable();
        if (flow.again) adshost::setRetry(flow.again);
        return false;
    }
    rewardedAdEvent = GameEvent{};
    if (flow.skip) skipEvent = GameEvent{};
    if (flow.closeStorePanels) adshost::closeStoreAndShop();
    currentRetry_ = flow.again;
    ShowRewardedAd();
    if (flow.grant) rewardedAdEvent.addListener(std::move(flow.grant));
    if (flow.skip && skipEvent) skipEvent->addListener(std::move(flow.skip));
    return true;
}

// --- Grants -------------------------------------------------------------------------------------
// What each pays is installed by the folder that owns it (ads/AdsHost.h).

void AdsManager::CalculateAndDeliverCashReward() {
    adshost::payGrant(RewardGrant::Cash, 0, 0);
}

void AdsManager::CalculateAndDeliverGoldReward() {
    adshost::payGrant(RewardGrant::Gold, 0, 0);
}

void AdsManager::CalculateAndDeliverEnergyReward() {
    adshost::payGrant(RewardGrant::Energy, 0, 0);
}

void AdsManager::GiveDoubleReward() {
    // One sale is doubled once: with its popup gone (paid, by OK or an earlier ad) a retry or a
    // second press has nothing to double.
    if (!adshost::saleToDouble()) return;
    VeltrixAdManager* wrapper = VeltrixAdManager::Instance();
    auto again = [] {
        if (AdsManager* m = AdsManager::Instance()) m->GiveDoubleReward();
    };
    if (!wrapper || !wrapper->RewardAdsLoadedStatus()) {
        adshost::openNotAvailable();
        adshost::setRetry(again);
        return;
    }
    // Paid at once, so nothing an earlier ad left armed may ride on this one.
    rewardedAdEvent = GameEvent{};
    currentRetry_ = again;
    ShowRewardedAd();
    UpdateDoubleReward();
    if (inTutorial()) adshost::tutorialCompleted();
}

void AdsManager::UpdateDoubleReward() {
    adshost::paySaleDoubled();
}

void AdsManager::GivePotFourAfterAd(int index) {
    adshost::payGrant(RewardGrant::PotStore, index, 0);
}

void AdsManager::GivePotFourHUD(int index) {
    adshost::payGrant(RewardGrant::PotShelf, index, 0);
}

void AdsManager::GiveNutrientOnAd(int index) {
    adshost::payGrant(RewardGrant::Nutrient, index, 0);
}

void AdsManager::GiveNutrientOnHUD(int pop) {
    adshost::payGrant(RewardGrant::NutrientHud, pop, 0);
}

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
