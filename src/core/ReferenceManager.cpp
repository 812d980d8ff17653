/*
 * Trades gold for cash by offer number and applies the gold and cash changes that come with a
 * fly-in. An exchange checks the offer, then the stored gold, and only then calls UpdateGold and
 * UpdateCash. Both change the balance before they start the animation, so the fly-in carries no
 * money and may be cut short without loss.
 */
#include "core/ReferenceManager.h"

#include "core/AnalyticsEvents.h"
#include "core/GameController.h"
#include "core/GameHooks.h"
#include "core/StoredKeys.h"
#include "platform/format.h"
#include "platform/kv_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace canopy {

namespace {
// Balances change at once: an exchange must never pass its gold test twice before the gold is
// taken, nor lose the cash when the scene ends during the fly-in.
void addGold(int amount) {
    // With no controller the sum goes straight to the store, where a missing key counts as 0. A
    // negative amount takes gold away.
    if (GameController* gm = GameController::Instance())
        gm->UpdateGold(amount);
    else
        kvStore().setInt(GameController::totalGold,
                         kvStore().getInt(GameController::totalGold, 0) + amount);
}
void addCash(int amount) {
    if (GameController* gm = GameController::Instance())
        gm->UpdateCurrency(amount);
    else
        kvStore().setInt(GameController::totalCash,
                         kvStore().getInt(GameController::totalCash, 0) + amount);
}
}  // namespace

void ReferenceManager::purchaseCashByGold(int OfferId) {
    // An offer needs an entry in both tables: with 4 prices and 3 cash amounts, id 3 is refused,
    // before anything is logged or charged.
    if (OfferId < 0 || OfferId >= static_cast<int>(GoldOfferWise.size()) ||
        OfferId >= static_cast<int>(CashOfferWise.size()))
        return;
    logAnalyticsEvent(fmt::formatTemplate(events::InApp_Cash_Offer_Attempted, OfferId));
    const int price = GoldOfferWise[static_cast<std::size_t>(OfferId)];
    // The test reads the store. A balance equal to the price is enough: at a price of 50, 50 gold
    // passes and 49 opens the out-of-gold panel.
    if (kvStore().getInt(GameController::totalGold, 0) < price) {
        hudShowOutOfGold();
        logAnalyticsEvent(events::levelEvent(events::OutOffGold_After_Purchase_Cash));
        return;
    }
    logAnalyticsEvent(fmt::formatTemplate(events::InApp_Cash_Offer_Sucess, OfferId));
    UpdateGold(-price);
    UpdateCash(CashOfferWise[static_cast<std::size_t>(OfferId)]);
}

void ReferenceManager::UpdateGold(int AddGold) {
    kvStore().setInt(keys::No_ADS, 1);
    addGold(AddGold);
    // The amount keeps its sign and the flag tells gain from spend: -50 flies with false. Zero
    // starts no animation.
    if (AddGold != 0) flyIn(AnimationSound::Gold, AddGold, AddGold > 0);
}

void ReferenceManager::UpdateCash(int cashAmount) {
    if (cashAmount == 0) return;
    addCash(cashAmount);
    flyIn(AnimationSound::cash, cashAmount, true);
}

void ReferenceManager::flyIn(AnimationSound kind, int amount, bool addition) {
    // An anchor that is unset or no longer exists gives the world origin, so the fly-in still
    // runs.
    const GameObject* anchor = coinsAnimatioPosition.get();
    hudFlyIn(kind, amount, addition, anchor ? anchor->transform().position() : Vec3{0, 0, 0});
}

void ReferenceManager::describe(Fields<ReferenceManager>& f) {
    f.field("joystick", &ReferenceManager::joystick)
        .field("HUDBack", &ReferenceManager::HUDBack)
        .field("clr", &ReferenceManager::clr)
        .field("Store", &ReferenceManager::Store)
        .field("BrokenMaterial", &ReferenceManager::BrokenMaterial)
        .field("currencyType", &ReferenceManager::currencyType)
        .field("fOOTstepCounterToShelf", &ReferenceManager::fOOTstepCounterToShelf)
        .field("fOOTstepShelfToDoor", &ReferenceManager::fOOTstepShelfToDoor)
        .field("footstepsDoorToCounter", &ReferenceManager::footstepsDoorToCounter)
        .field("storeBacktutorial", &ReferenceManager::storeBacktutorial)
        .field("shopBacktutorial", &ReferenceManager::shopBacktutorial)
        .field("ShopBtn", &ReferenceManager::ShopBtn)
        .field("tutorialPlantCut", &ReferenceManager::tutorialPlantCut)
        .field("GoldOfferWise", &ReferenceManager::GoldOfferWise)
        .field("CashOfferWise", &ReferenceManager::CashOfferWise)
        .field("coinsAnimatioPosition", &ReferenceManager::coinsAnimatioPosition)
        .op("purchaseCashByGold", &ReferenceManager::purchaseCashByGold);
    describeGeneral(f);
}

}  // namespace canopy
