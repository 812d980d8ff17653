/*
 * Fills the level detail panel from saved totals and the HUD, and binds the names used in scene
 * data to the members of the panel records. The describe functions hand a name and a member
 * pointer to the field list, through which the scene's values reach the record. Once those
 * references are set, ActiveLevelDetailPanel can read the stored counters, ask for the level's
 * quotas, copy the HUD's bar fills and switch the panel. The link between the records and the live
 * HUD is the UIManager instance, which may be absent.
 */
#include "ui/UiRecords.h"

#include <string>

#include "core/GameHooks.h"
#include "core/StoredKeys.h"
#include "platform/format.h"
#include "platform/kv_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/UIManager.h"

namespace canopy {

// Refreshes the texts and bars first and switches the panel last, so a panel being opened already
// holds the new values. The refresh also runs when show is false. The level selects only the
// quotas; the progress figures are the same stored totals whatever level is passed.
void LevelPanelDetail::ActiveLevelDetailPanel(int level, bool show) {
    UIManager* ui = UIManager::Instance();
    int gramsQuota = 0, customersQuota = 0;
    // levelQuotas fills the two numbers and reports whether it could. Without a HUD or without
    // quotas the whole refresh is skipped, so the old texts and fills stay rather than showing a
    // quota of 0.
    if (ui && levelQuotas(level, gramsQuota, customersQuota)) {
        // A key that has not been saved yet reads as 0, so a new game shows zero progress instead
        // of failing.
        const int grams = kvStore().getInt(keys::totalWeedExtract, 0);
        const int served = kvStore().getInt(keys::totalCustomerServed, 0);
        // The labels belong to the UIManager, not to this record, so they change on the HUD
        // itself. Each reference is tested on its own: one missing label does not stop the others
        // from being updated.
        if (Text* t = ui->LevelProgress.get())
            t->text = fmt::realText(static_cast<float>(grams)) + "g / " +
                      std::to_string(gramsQuota) + "g";
        // With 7 customers served and a quota of 20 this reads "7/20". Nothing caps the first
        // number, so it can pass the quota.
        if (Text* t = ui->CustomerLevelProgressText.get())
            t->text = std::to_string(served) + "/" + std::to_string(customersQuota);
        // The fill is copied from the HUD bar, not worked out from the totals above, so the panel
        // is only as fresh as that bar: update the HUD bar before calling this. The copy is made
        // once and does not follow later changes. Both ends must be set, or this bar is left
        // alone.
        if (Image* from = ui->PlantLevelProgression.get())
            if (Image* to = PlantFiller.get()) to->setFillAmount(from->fillAmount());
        if (Image* from = ui->CustomerLevelProgression.get())
            if (Image* to = CustomerFiller.get()) to->setFillAmount(from->fillAmount());
    }
    // Outside the quota check on purpose of order: the panel can still be opened or closed when
    // there is no HUD or the level has no quotas.
    if (GameObject* panel = levelDetail.get()) panel->setActive(show);
}

// The strings must match the scene data letter for letter, odd spellings such as "outOFsTOCK"
// included. A new member needs its own entry here as well as its declaration, or its name is
// unknown to the field list and the reference stays empty.
void OfferPanel::describe(Fields<OfferPanel>& f) {
    f.field("OfferPopUp", &OfferPanel::OfferPopUp)
        .field("OfferCompletedPopup", &OfferPanel::OfferCompletedPopup)
        .field("OfferRejectedPopup", &OfferPanel::OfferRejectedPopup)
        .field("AcceptOrderName", &OfferPanel::AcceptOrderName)
        .field("AcceptOrderAmount", &OfferPanel::AcceptOrderAmount)
        .field("AcceptOfferImage", &OfferPanel::AcceptOfferImage)
        .field("AcceptCustomerOffer", &OfferPanel::AcceptCustomerOffer)
        .field("RejectOrderName", &OfferPanel::RejectOrderName)
        .field("RejectOrderAmount", &OfferPanel::RejectOrderAmount)
        .field("RejectOfferImage", &OfferPanel::RejectOfferImage)
        .field("ClockBar", &OfferPanel::ClockBar)
        .field("PricePerGram", &OfferPanel::PricePerGram)
        .field("CustomerName", &OfferPanel::CustomerName)
        .field("OrderName", &OfferPanel::OrderName)
        .field("OrderAmount", &OfferPanel::OrderAmount)
        .field("OfferImage", &OfferPanel::OfferImage)
        .field("OfferAcceptButton", &OfferPanel::OfferAcceptButton)
        .field("OfferRejectButtonButton", &OfferPanel::OfferRejectButtonButton)
        .field("OfferNegotiateButton", &OfferPanel::OfferNegotiateButton)
        .field("budRVbutton", &OfferPanel::budRVbutton)
        .field("InAppButton", &OfferPanel::InAppButton)
        .field("ProfitText", &OfferPanel::ProfitText)
        .field("CustomerOffer", &OfferPanel::CustomerOffer)
        .field("WaitTime", &OfferPanel::WaitTime)
        .field("OrderImage", &OfferPanel::OrderImage)
        .field("outOFsTOCK", &OfferPanel::outOFsTOCK)
        .field("tutorialhand", &OfferPanel::tutorialhand)
        .field("budInRVText", &OfferPanel::budInRVText)
        .field("BudIcon", &OfferPanel::BudIcon);
}

// Similar to the OfferPanel list but not interchangeable with it: the accept button is "Accept"
// here and "OfferAcceptButton" there, and the stock marker is "OutOfStock" rather than
// "outOFsTOCK". The names ending in 1 bind a second set of order name, amount and image for both
// results.
void CigaretteOfferPanel::describe(Fields<CigaretteOfferPanel>& f) {
    f.field("OfferPopUp", &CigaretteOfferPanel::OfferPopUp)
        .field("OfferCompletedPopup", &CigaretteOfferPanel::OfferCompletedPopup)
        .field("OfferRejectedPopup", &CigaretteOfferPanel::OfferRejectedPopup)
        .field("AcceptOrderName", &CigaretteOfferPanel::AcceptOrderName)
        .field("AcceptOrderAmount", &CigaretteOfferPanel::AcceptOrderAmount)
        .field("AcceptOfferImage", &CigaretteOfferPanel::AcceptOfferImage)
        .field("AcceptOrderName1", &CigaretteOfferPanel::AcceptOrderName1)
        .field("AcceptOrderAmount1", &CigaretteOfferPanel::AcceptOrderAmount1)
        .field("AcceptOfferImage1", &CigaretteOfferPanel::AcceptOfferImage1)
        .field("AcceptCustomerOffer", &CigaretteOfferPanel::AcceptCustomerOffer)
        .field("RejectOrderName", &CigaretteOfferPanel::RejectOrderName)
        .field("RejectOrderAmount", &CigaretteOfferPanel::RejectOrderAmount)
        .field("RejectOfferImage", &CigaretteOfferPanel::RejectOfferImage)
        .field("RejectOrderName1", &CigaretteOfferPanel::RejectOrderName1)
        .field("RejectOrderAmount1", &CigaretteOfferPanel::RejectOrderAmount1)
        .field("RejectOfferImage1", &CigaretteOfferPanel::RejectOfferImage1)
        .field("CustomerName", &CigaretteOfferPanel::CustomerName)
        .field("OrderName", &CigaretteOfferPanel::OrderName)
        .field("BudOrderAmount", &CigaretteOfferPanel::BudOrderAmount)
        .field("BudIcon", &CigaretteOfferPanel::BudIcon)
        .field("BudMarketRate", &CigaretteOfferPanel::BudMarketRate)
        .field("NextOfferTime", &CigaretteOfferPanel::NextOfferTime)
        .field("CustomerOffer", &CigaretteOfferPanel::CustomerOffer)
        .field("ProfitText", &CigaretteOfferPanel::ProfitText)
        .field("OutOfStock", &CigaretteOfferPanel::OutOfStock)
        .field("Accept", &CigaretteOfferPanel::Accept)
        .field("Reject", &CigaretteOfferPanel::Reject)
        .field("BudVideobutton", &CigaretteOfferPanel::BudVideobutton)
        .field("BudVideoIcon", &CigaretteOfferPanel::BudVideoIcon)
        .field("OfferNegotiateButton", &CigaretteOfferPanel::OfferNegotiateButton)
        .field("Restock", &CigaretteOfferPanel::Restock)
        .field("budInRVText", &CigaretteOfferPanel::budInRVText);
}

// DefaultSprite is bound as plain text, while the other four entries are references to scene
// objects or components.
void GamePlayCanvas::describe(Fields<GamePlayCanvas>& f) {
    f.field("PickUpButton", &GamePlayCanvas::PickUpButton)
        .field("PickButtonText", &GamePlayCanvas::PickButtonText)
        .field("DefaultSprite", &GamePlayCanvas::DefaultSprite)
        .field("SeadUI", &GamePlayCanvas::SeadUI)
        .field("PotUI", &GamePlayCanvas::PotUI);
}

// Only the panel and its two fill images come from the scene; the texts that
// ActiveLevelDetailPanel writes are reached through the UIManager.
void LevelPanelDetail::describe(Fields<LevelPanelDetail>& f) {
    f.field("levelDetail", &LevelPanelDetail::levelDetail)
        .field("PlantFiller", &LevelPanelDetail::PlantFiller)
        .field("CustomerFiller", &LevelPanelDetail::CustomerFiller);
}

// The types behind the names can surprise: "PlantName" binds an Image, and "LevelUpText" and
// "LevelUpButton" bind whole objects, so the scene entries must point at those kinds.
void levelupPopup::describe(Fields<levelupPopup>& f) {
    f.field("levelUpPop", &levelupPopup::levelUpPop)
        .field("LevelUpButton", &levelupPopup::LevelUpButton)
        .field("SeedUnlockText", &levelupPopup::SeedUnlockText)
        .field("PlantName", &levelupPopup::PlantName)
        .field("UnlockPlant", &levelupPopup::UnlockPlant)
        .field("stars", &levelupPopup::stars)
        .field("LevelUpText", &levelupPopup::LevelUpText)
        .field("Next", &levelupPopup::Next);
}

}  // namespace canopy
