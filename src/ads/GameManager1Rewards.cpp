// The game controller's rewarded offers: each asks the ad scheduler for a rewarded ad with the
// grant it pays (src/ads/AdsManager.cpp holds the grants).
#include "ads/AdsManager.h"
#include "core/GameManager1.h"
#include "platform/kv_store.h"
#include "shop/Customer.h"
#include "ui/UIManager.h"

namespace canopy {

namespace {
using Flow = AdsManager::RewardFlow;

// Runs the flow through the scheduler; without one there is no ad and the panel opens.
void request(Flow flow) {
    if (AdsManager* manager = AdsManager::Instance()) {
        manager->requestReward(std::move(flow));
    } else if (UIManager* ui = UIManager::Instance()) {
        ui->RvNotAvailableYet();
    }
}
// A grant of the scheduler, looked up when it runs.
template <class Fn>
std::function<void()> grant(Fn fn) {
    // Only fn is captured, not the manager, since the ad can end after the scene's manager is
    // gone; then nothing is paid.
    return [fn] {
        if (AdsManager* manager = AdsManager::Instance()) fn(*manager);
    };
}
template <class... Args>
std::function<void()> again(void (GameManager1::*op)(Args...), Args... args) {
    // Arguments are copied into the callback and the controller is looked up when it runs, so a
    // retry repeats the same offer without holding a pointer.
    return [op, args...] {
        if (GameManager1* gm = GameManager1::Instance()) (gm->*op)(args...);
    };
}
// The served customer's offer panel again, when one is being served.
void reopenOfferPanel() {
    GameManager1* gm = GameManager1::Instance();
    UIManager* ui = UIManager::Instance();
    Customer* c = gm ? gm->currentCustomer.get() : nullptr;
    if (!c || !ui) return;
    // The details go in before the panel opens, so it does not come up with an earlier customer's
    // offer.
    ui->SetOfferPanelDetails(*c);
    ui->ToggleOfferPanel(true);
}
}  // namespace

void GameManager1::GiveCashReward() {
    // No amount is passed: the scheduler works it out when the grant runs. The third member starts
    // this same offer again.
    request({grant([](AdsManager& m) { m.CalculateAndDeliverCashReward(); }),
             {},
             again(&GameManager1::GiveCashReward),
             false});
}

void GameManager1::GiveGoldReward() {
    request({grant([](AdsManager& m) { m.CalculateAndDeliverGoldReward(); }),
             {},
             again(&GameManager1::GiveGoldReward),
             false});
}

void GameManager1::GiveEnergyReward() {
    request({grant([](AdsManager& m) { m.CalculateAndDeliverEnergyReward(); }),
             {},
             again(&GameManager1::GiveEnergyReward),
             false});
}

void GameManager1::GiveBudReward(int id, int amount) {
    // id and amount are copied when the offer is made, so a later selection does not change what
    // is paid. [] {} is a callable that does nothing, while {} leaves a std::function empty; code
    // that tests the callback sees a difference.
    request({grant([id, amount](AdsManager& m) { m.GiveBudsOnAd(id, amount); }), [] {}, {}, true});
}

void GameManager1::GiveBudRewardJoint(int id, int amount) {
    // The offer panel is reopened inside the grant, after the buds are delivered, and the same
    // function is also the flow's second callback. Without a served customer it does nothing.
    request({grant([id, amount](AdsManager& m) {
                 m.GiveBudsOnAd(id, amount);
                 reopenOfferPanel();
             }),
             reopenOfferPanel,
             {},
             true});
}

void GameManager1::GivePot4Reward(int type) {
    request({grant([type](AdsManager& m) { m.GivePotFourAfterAd(type); }), {}, {}, false});
}

void GameManager1::GivePot4HUDReward(int type) {
    request({grant([type](AdsManager& m) { m.GivePotFourHUD(type); }), {}, {}, false});
}

void GameManager1::GiveNiutrientReward(int index) {
    request({grant([index](AdsManager& m) { m.GiveNiutrientOnAd(index); }), {}, {}, true});
}

void GameManager1::GiveNiutrientRewardHUD(int index) {
    request({grant([index](AdsManager& m) { m.GiveNiutrientOnHUD(index); }), {}, {}, true});
}

void GameManager1::GiveEnergyFromCoin() {
    // The price is checked against the stored gold before anything changes, and a missing key
    // counts as 0. With 1 gold the out-of-gold panel opens and nothing is spent; with 2, gold
    // changes by -2 and energy by 30. No ad is involved.
    if (kvStore().getInt(totalGold, 0) < 2) {
        if (UIManager* ui = UIManager::Instance())
            if (GameObject* panel = ui->OutofGold.get()) panel->setActive(true);
        return;
    }
    UpdateGold(-2);
    UpdateEnergy(30);
}

// GiveBudReward and GiveBudRewardJoint, which take two arguments, are not registered here.
void GameManager1::describeRewards(Fields<GameManager1>& f) {
    f.op("GiveCashReward", &GameManager1::GiveCashReward)
        .op("GiveGoldReward", &GameManager1::GiveGoldReward)
        .op("GiveEnergyReward", &GameManager1::GiveEnergyReward)
        .op("GivePot4Reward", &GameManager1::GivePot4Reward)
        .op("GivePot4HUDReward", &GameManager1::GivePot4HUDReward)
        .op("GiveNiutrientReward", &GameManager1::GiveNiutrientReward)
        .op("GiveNiutrientRewardHUD", &GameManager1::GiveNiutrientRewardHUD)
        .op("GiveEnergyFromCoin", &GameManager1::GiveEnergyFromCoin);
}

}  // namespace canopy
