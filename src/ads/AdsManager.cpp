#include "ads/AdsManager.h"

#include <string>
#include <utility>

#include "ads/AdsRespnseHandle.h"
#include "ads/VeltrixAdManage.h"
#include "core/FlyIn.h"
#include "core/GameManager1.h"
#include "core/ReferenceManager.h"
#include "core/StaticVariables.h"
#include "core/StoredKeys.h"
#include "growroom/ShelfEvent.h"
#include "market/Niutrients.h"
#include "market/PotScript.h"
#include "platform/engine.h"
#include "platform/kv_store.h"
#include "platform/log.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/world/joystick.h"
#include "progression/InstructionManeger.h"
#include "progression/levelManeger.h"
#include "shop/Customer.h"
#include "shop/OnEnableDisableEvent.h"
#include "ui/SoundManager.h"
#include "ui/UIManager.h"

namespace canopy {

namespace {
void show(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.get()) g->setActive(on);
}
void closeStoreAndShop() {
    if (UIManager* ui = UIManager::Instance()) {
        show(ui->StorePanel, false);
        show(ui->ShopPanel, false);
    }
}
int storedLevel() {
    return kvStore().getInt(keys::currentLevel, 0);
}
// The fly-in counter of the HUD for a granted amount (it only displays).
void flyIn(Ref<GameObject> group, int amount) {
    if (GameObject* g = group.get()) {
        ui::startFlyIn(*g, amount, true);
        g->setActive(true);
    }
}
// Adds one to a stored count and returns the new value.
int addOne(const std::string& key) {
    const int now = kvStore().getInt(key, 0) + 1;
    kvStore().setInt(key, now);
    return now;
}
// Back to walking after a picker: control, joystick, pickers and the HUD back button.
void handBackToPlayer() {
    GameManager1* gm = GameManager1::Instance();
    if (gm) gm->ActivePlayer1();
    if (UIManager* ui = UIManager::Instance()) {
        show(ui->GamePlayCanvaseItems.PotUI, false);
        show(ui->GamePlayCanvaseItems.SeadUI, false);
    }
    if (gm)
        if (Joystick* j = gm->joystick.get()) j->gameObject().setActive(true);
    if (ReferenceManager* refs = ReferenceManager::Instance()) show(refs->HUDBack, false);
}
// The owned-amount text of the market card of that pot type or nutrient kind.
void writePotCardCount(int id, int owned) {
    for (PotScript* card : Engine::current().findObjectsOfType<PotScript>(true))
        if (card->PotID == id)
            if (Text* t = card->AmountOwnText.get()) t->text = std::to_string(owned);
}
void writeNutrientCardCount(int id, int owned) {
    for (Niutrients* card : Engine::current().findObjectsOfType<Niutrients>(true))
        if (card->NiutrientsID == id)
            if (Text* t = card->AmountOwnText.get()) t->text = std::to_string(owned);
}
}  // namespace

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
    VeltrixAdManage* wrapper = VeltrixAdManage::Instance();
    if (!wrapper) return;
    if (wrapper->RewardAdsLoadedStatus()) {
        AdsRespnseHandle::holdForAd(true);
        wrapper->ShowRewardedAd();
    } else if (wrapper->RewardedInterstitialLoadedStatus()) {
        wrapper->ShowRewardedInterstitialAd();
    }
}

void AdsManager::ShowInterstitialAd() {
    VeltrixAdManage* wrapper = VeltrixAdManage::Instance();
    if (!wrapper || !wrapper->InterstitialAdLoadedStatus()) {
        log::info("ads: no interstitial loaded to show");
        return;
    }
    if (!StaticVariables::canSHowInterstitial) return;
    AdsRespnseHandle::holdForAd(false);
    wrapper->ShowInterstitialAd();
}

// --- The interstitial clock ---------------------------------------------------------------------

Task AdsManager::interstitialClock() {
    for (;;) {
        co_await WaitForSeconds{1.0f};
        ++secondsPassed;
        ++SecondPassedforNonIntruptive;
        InstructionManeger* bar = InstructionManeger::Instance();
        Text* counter = bar ? bar->CounterText.get() : nullptr;
        if (counter && counter->gameObject().activeInHierarchy())
            counter->text = std::to_string(AutoShowADAfter - secondsPassed);
        if (secondsPassed == AutoShowADAfter - kCountdownSeconds &&
            StaticVariables::canSHowInterstitial && bar) {
            bar->showIntruptiveadInstruction();
            if (counter) {
                counter->gameObject().setActive(true);
                counter->text = std::to_string(kCountdownSeconds);
            }
            startTask(OffInstBar());
        }
        if (secondsPassed == AutoShowADAfter) CheckIfAdvertisementTime();
        if (SecondPassedforNonIntruptive == kGateSeconds) checkIf120Secondpassed();
    }
}

void AdsManager::CheckIfAdvertisementTime() {
    VeltrixAdManage* wrapper = VeltrixAdManage::Instance();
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
    if (InstructionManeger* bar = InstructionManeger::Instance()) {
        if (Text* counter = bar->CounterText.get()) counter->gameObject().setActive(false);
        bar->RestoreInstructionBeforeAd();
    }
}

void AdsManager::ResetDisruptiveadTimer() {
    secondsPassed = 0;
    SecondPassedforNonIntruptive = 0;
    if (InstructionManeger* bar = InstructionManeger::Instance()) bar->RestoreInstructionBeforeAd();
}

// --- The rewarded protocol ----------------------------------------------------------------------

bool AdsManager::requestReward(RewardFlow flow) {
    VeltrixAdManage* wrapper = VeltrixAdManage::Instance();
    if (!wrapper || !wrapper->RewardAdsLoadedStatus()) {
        if (UIManager* ui = UIManager::Instance()) {
            ui->RvNotAvailableYet();
            if (flow.again) {
                ui->OnRetryRewardEvent.removeAllListeners();
                ui->OnRetryRewardEvent.addListener(flow.again);
            }
        }
        return false;
    }
    rewardedAdEvent = GameEvent{};
    if (flow.skip) skipEvent = GameEvent{};
    if (flow.closeStorePanels) closeStoreAndShop();
    currentRetry_ = flow.again;
    ShowRewardedAd();
    if (flow.grant) rewardedAdEvent.addListener(std::move(flow.grant));
    if (flow.skip && skipEvent) skipEvent->addListener(std::move(flow.skip));
    return true;
}

// --- Grants -------------------------------------------------------------------------------------

void AdsManager::CalculateAndDeliverCashReward() {
    const int cash = cashForLevel(storedLevel());
    if (GameManager1* gm = GameManager1::Instance()) gm->UpdateCurrency(cash);
    if (UIManager* ui = UIManager::Instance()) {
        flyIn(ui->cashAnimParent, cash);
        // The shortage the panel was about is over.
        ui->AllOutofEnergyCashandGoldPanelsOff();
    }
}

void AdsManager::CalculateAndDeliverGoldReward() {
    if (GameManager1* gm = GameManager1::Instance()) gm->UpdateGold(2);
    if (UIManager* ui = UIManager::Instance()) {
        flyIn(ui->GoldAnimParent, 2);
        // The shortage the panel was about is over.
        ui->AllOutofEnergyCashandGoldPanelsOff();
    }
}

void AdsManager::CalculateAndDeliverEnergyReward() {
    if (GameManager1* gm = GameManager1::Instance()) gm->UpdateEnergy(30);
    if (UIManager* ui = UIManager::Instance()) {
        flyIn(ui->energyAnimParent, 30);
        // The shortage the panel was about is over.
        ui->AllOutofEnergyCashandGoldPanelsOff();
    }
}

void AdsManager::GiveBudsOnAd(int index, int ammount) {
    GameManager1* gm = GameManager1::Instance();
    UIManager* ui = UIManager::Instance();
    if (!gm || index < 0 || index >= static_cast<int>(gm->BMItems1.size())) return;
    if (ui && index < static_cast<int>(ui->WeedsPlusAnim.size()))
        if (GameObject* plus = ui->WeedsPlusAnim[static_cast<std::size_t>(index)].get()) {
            if (GameObject* button = ui->GamePlayCanvaseItems.PickUpButton.get())
                plus->transform().setPosition(button->transform().position() - Vec3(0, 0.1f, 0));
            plus->setActive(true);
        }
    closeStoreAndShop();
    LoadedItems& strain = gm->BMItems1[static_cast<std::size_t>(index)];
    strain.UpdateMyPrefData(ammount, false);
    strain.UpdateMyPrefData(0, true);
    if (levelManeger* lm = levelManeger::Instance()) lm->UpdateLevelBar();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(sound->BudsAdd.get());
    if (Customer* c = gm->currentCustomer.get(); c && ui) {
        ui->SetOfferPanelDetails(*c);
        ui->ToggleOfferPanel(true);
    }
}

void AdsManager::GiveDoubleReward() {
    VeltrixAdManage* wrapper = VeltrixAdManage::Instance();
    if (!wrapper || !wrapper->RewardAdsLoadedStatus()) {
        if (UIManager* ui = UIManager::Instance()) {
            ui->RvNotAvailableYet();
            ui->OnRetryRewardEvent.removeAllListeners();
            ui->OnRetryRewardEvent.addListener([] {
                if (AdsManager* m = AdsManager::Instance()) m->GiveDoubleReward();
            });
        }
        return;
    }
    currentRetry_ = [] {
        if (AdsManager* m = AdsManager::Instance()) m->GiveDoubleReward();
    };
    ShowRewardedAd();
    UpdateDoubleReward();
    if (storedLevel() == 0 && kvStore().getInt(keys::tuotorialComplete, 0) != 1)
        if (UIManager* ui = UIManager::Instance()) ui->TutorialCompleted();
}

void AdsManager::UpdateDoubleReward() {
    GameManager1* gm = GameManager1::Instance();
    UIManager* ui = UIManager::Instance();
    Button* accept = ui ? ui->offerPanel.OfferAcceptButton.get() : nullptr;
    const int orderID = kvStore().getInt(keys::CustomerID, 0);
    if (ui && kvStore().getInt(keys::TypeWeed, 0) == 1 && orderID >= 0 &&
        orderID < static_cast<int>(ui->WeedsMinusAnim.size()))
        if (GameObject* minus = ui->WeedsMinusAnim[static_cast<std::size_t>(orderID)].get()) {
            if (accept) minus->transform().setPosition(accept->transform().position());
            minus->setActive(true);
        }
    const int doubled = kvStore().getInt(keys::CustomerofferDouble, 0);
    if (GameObject* cash = ui ? ui->cashAnimParent.get() : nullptr) {
        if (accept) cash->transform().setPosition(accept->transform().position());
        ui::startFlyIn(*cash, doubled, true);
        cash->setActive(true);
    }
    if (gm) {
        gm->UpdateCurrency(doubled);
        gm->SetRP(10);
    }
    if (levelManeger* lm = levelManeger::Instance()) {
        lm->UpdateLevelBar();
        lm->LevelUpCustomer();
    }
    // The popup closes with its sale paid: OK will not pay it again.
    if (ui)
        for (GameObject* popup : {ui->offerPanel.OfferCompletedPopup.get(),
                                  ui->cigaretteOfferPanel.OfferCompletedPopup.get()})
            if (popup && popup->activeSelf()) {
                if (auto* sale = popup->getComponent<OnEnableDisableEvent>()) sale->dropPaidSale();
                popup->setActive(false);
            }
}

void AdsManager::GivePotFourAfterAd(int index) {
    const int owned = addOne("TotalPot" + std::to_string(index));
    writePotCardCount(index, owned);
}

void AdsManager::GivePotFourHUD(int index) {
    addOne("TotalPot" + std::to_string(index));
    handBackToPlayer();
    // The free pot goes straight onto the shelf the player is working at, from stock.
    GameManager1* gm = GameManager1::Instance();
    GameObject* place = gm ? gm->CurrentShelf.get() : nullptr;
    if (ShelfEvent* s = place ? place->getComponent<ShelfEvent>() : nullptr)
        s->ShowPot(index, true, true);
}

void AdsManager::GiveNiutrientOnAd(int index) {
    const int owned = addOne("TotalNiutrients" + std::to_string(index));
    writeNutrientCardCount(index, owned);
    if (UIManager* ui = UIManager::Instance()) show(ui->GamePlayCanvaseItems.SeadUI, false);
    if (ReferenceManager* refs = ReferenceManager::Instance()) show(refs->HUDBack, false);
}

void AdsManager::GiveNiutrientOnHUD(int pop) {
    const int owned = addOne("TotalNiutrients" + std::to_string(pop));
    writeNutrientCardCount(pop, owned);
    handBackToPlayer();
    // Fed from stock; a plant that cannot take it (gone, empty, fed) leaves the bottle owned.
    if (UIManager* ui = UIManager::Instance()) ui->GiveNutrienttoplant(pop, true);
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
        .op("GiveNiutrientOnAd", &AdsManager::GiveNiutrientOnAd)
        .op("GiveNiutrientOnHUD", &AdsManager::GiveNiutrientOnHUD);
}

}  // namespace canopy
