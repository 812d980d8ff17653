/*
 * Fills the HUD's RP and cash-reward displays and passes button presses on to the shop, settings,
 * quit, link and review functions. On start the levels and RP are drawn at once and the cash
 * labels a second later; after that each frame goes to adPanelsFrame, which runs the ad countdown
 * and the offline pause. The RP number is read from the key-value store on each draw, so a caller
 * has to store a new value before asking for it to be shown. The bar's own fill is the only memory
 * of how far the current round has come.
 */
#include "ui/UIManager.h"

#include <algorithm>
#include <string>

#include "ads/AdsManager.h"
#include "core/GameHooks.h"
#include "core/StoredKeys.h"
#include "core/Tutorial.h"
#include "platform/device.h"
#include "platform/kv_store.h"
#include "platform/log.h"
#include "platform/pauses.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/LinkOpener.h"
#include "ui/ReviewCall.h"

namespace canopy {

namespace {
// An empty reference is skipped, so a HUD without one of the labels still updates the others.
void write(const Ref<Text>& t, const std::string& s) {
    if (Text* text = t.get()) text->text = s;
}
// Looks the image up below the given object on each call and gives null when the object or the
// image is absent; callers test for that and leave the bar alone.
Image* barOf(const Ref<GameObject>& o) {
    GameObject* g = o.get();
    return g ? g->getComponentInChildren<Image>(true) : nullptr;
}
}  // namespace

// The cash labels get a single delayed attempt. If SetCashTexts finds no reward table when it
// runs, they keep their authored text until something calls it again.
void UIManager::start() {
    startLevels();
    renderRP();
    // The growth labels (InitiatingGrowthSession) are written by the grow-room store's start.
    invoke("SetCashTexts", 1.0f, [this] { SetCashTexts(); });
}

// The countdown and the offline check advance only from here, so both stand still while this
// component gets no updates.
void UIManager::update() {
    adPanelsFrame();
}

// Pauses are held outside this object. Without the release, leaving the scene with the connection
// panel open would carry its pause into the next one.
void UIManager::onDestroy() {
    releasePause(PauseReason::Offline);
    releasePause(PauseReason::TutorialEnd);
}

void UIManager::SetCashTexts() {
    const AdsManager* ads = AdsManager::Instance();
    // An empty table returns before cashForLevel is asked, and the labels stay as they are.
    if (!ads || ads->CashLevelWise.empty()) return;
    // What the cash reward pays at this level, so the label and the grant agree.
    const int level = storedLevel();
    const std::string cash = std::to_string(ads->cashForLevel(level));
    write(CashRewardText, "Get x" + cash + " Cash");
    write(CashRewardShop, "Get x" + cash + " Cash");
    // The market label takes two lines, so a reward of 250 reads "Get" with an indented "250"
    // below it, where the other two read "Get x250 Cash".
    write(CashRewardMarket, "Get\n   " + cash);
}

void UIManager::ActiveOutofEnergy() {
    setActive(OutOfEnergy, true);
}

// Hides all three panels without asking which is open. RetryConnection ends with this when it
// finds none of them to reopen.
void UIManager::AllOutofEnergyCashandGoldPanelsOff() {
    setActive(OutOfCash, false);
    setActive(OutOfEnergy, false);
    setActive(OutofGold, false);
}

// The pause button is only hidden here; showing it again is left to whatever closes the shop.
void UIManager::ShopBtnFunction() {
    openUpgradeShop();
    setActive(PauseBtn, false);
}

void UIManager::OpenSettings() {
    openSettingsScreen();
}

void UIManager::QuitGame() {
    requestQuit();
}

void UIManager::OpenAppStore() {
    ui::openLink(developerPageUrl);
}

void UIManager::showReview() {
    ui::askForReview();
}

// Draws the stored total: the text shows all of it, the bar only the part within the current
// hundred. An RP of 250 writes "250" and fills the bar to 0.5.
void UIManager::renderRP() {
    // A missing key draws nothing; a real RP of 404 is drawn like any other.
    if (!kvStore().hasKey(keys::PlayerRP)) {
        // The line the game has always written; a first start has no RP yet, so it is no fault.
        log::debug("404 Error");
        return;
    }
    const int rp = kvStore().getInt(keys::PlayerRP, 0);
    // A bar at 1 or more counts as a finished round and is emptied, whatever the RP is; the next
    // call then draws the remainder. The cast comes after the modulo, and dividing by 100.0f keeps
    // the fraction that integer division would drop.
    if (Image* bar = barOf(RPBar))
        bar->setFillAmount(bar->fillAmount() >= 1 ? 0.0f : static_cast<float>(rp % 100) / 100.0f);
    write(RPtext, std::to_string(rp));
}

// Here `rp` is the change, not the total: it moves the bar only, while the text comes from the
// store. Calling this before the new total is stored would move the bar and still show the old
// number.
void UIManager::renderRP_2(int rp) {
    write(RPtext, std::to_string(kvStore().getInt(keys::PlayerRP, 0)));
    if (Image* bar = barOf(RPBar)) {
        const float current = bar->fillAmount();
        // The change is added to the present fill, or to 0 when the round is finished: 0.3 with 20
        // gives 0.5, and a full bar with 20 gives 0.2. The sum is not wrapped here, so 0.9 with 20
        // asks for 1.1, and renderRP or this method starts afresh from there.
        bar->setFillAmount(static_cast<float>(rp) / 100.0f + (current < 1 ? current : 0.0f));
    }
}

// Lists what can be reached by name. Some strings differ from their members, such as
// "seadTutorialCompleted" for seedTutorialCompleted and "seedGrowthDruation" for
// seedGrowthDuration, and must keep their spelling to match the data. Working state such as
// seedinPot, hasQuantity and the task handles is left out, so a new member that a scene should
// fill in needs a line here. renderRP_2 is not among the operations either and can be called from
// code only.
void UIManager::describe(Fields<UIManager>& f) {
    f.field("OnRetryRewardEvent", &UIManager::OnRetryRewardEvent)
        .field("LoadingAd", &UIManager::LoadingAd)
        .field("LevelBar", &UIManager::LevelBar)
        .field("RPBar", &UIManager::RPBar)
        .field("PauseBtn", &UIManager::PauseBtn)
        .field("LevelDetail", &UIManager::LevelDetail)
        .field("OutOfEnergy", &UIManager::OutOfEnergy)
        .field("ConnectionError", &UIManager::ConnectionError)
        .field("OutOfCash", &UIManager::OutOfCash)
        .field("OutofGold", &UIManager::OutofGold)
        .field("GlowImage", &UIManager::GlowImage)
        .field("CigeratteImage", &UIManager::CigeratteImage)
        .field("CustomerCigaretteImage", &UIManager::CustomerCigaretteImage)
        .field("TutorialComplete", &UIManager::TutorialComplete)
        .field("TouchPad", &UIManager::TouchPad)
        .field("StorePanel", &UIManager::StorePanel)
        .field("ShopPanel", &UIManager::ShopPanel)
        .field("LevelUpPanel", &UIManager::LevelUpPanel)
        .field("NewShelfPanel", &UIManager::NewShelfPanel)
        .field("potTutorialCompleted", &UIManager::potTutorialCompleted)
        .field("seadTutorialCompleted", &UIManager::seedTutorialCompleted)
        .field("waterTutorialCompleted", &UIManager::waterTutorialCompleted)
        .field("nutrientsTutorialCompleted", &UIManager::nutrientsTutorialCompleted)
        .field("RPtext", &UIManager::RPtext)
        .field("LevelNo", &UIManager::LevelNo)
        .field("LevelProgress", &UIManager::LevelProgress)
        .field("CustomerLevelProgressText", &UIManager::CustomerLevelProgressText)
        .field("PlantLevelProgression", &UIManager::PlantLevelProgression)
        .field("CustomerLevelProgression", &UIManager::CustomerLevelProgression)
        .field("crossHover", &UIManager::crossHover)
        .field("NotEnoughitems", &UIManager::NotEnoughitems)
        .field("DefaultIntrectSprite", &UIManager::DefaultIntrectSprite)
        .field("levelupPopup", &UIManager::levelupPopup)
        .field("GoldText", &UIManager::GoldText)
        .field("CashText", &UIManager::CashText)
        .field("EnergyText", &UIManager::EnergyText)
        .field("CashRewardText", &UIManager::CashRewardText)
        .field("CashRewardMarket", &UIManager::CashRewardMarket)
        .field("CashRewardShop", &UIManager::CashRewardShop)
        .field("NotEnoughPots", &UIManager::NotEnoughPots)
        .field("GamePlayCanvaseItems", &UIManager::GamePlayCanvaseItems)
        .field("offerPanel", &UIManager::offerPanel)
        .field("cigaretteOfferPanel", &UIManager::cigaretteOfferPanel)
        .field("cashAnimParent", &UIManager::cashAnimParent)
        .field("energyAnimParent", &UIManager::energyAnimParent)
        .field("GoldAnimParent", &UIManager::GoldAnimParent)
        .field("GoldMinusAnimParent", &UIManager::GoldMinusAnimParent)
        .field("RPAddAnimParent", &UIManager::RPAddAnimParent)
        .field("RPMinusAnimParent", &UIManager::RPMinusAnimParent)
        .field("WeedsMinusAnim", &UIManager::WeedsMinusAnim)
        .field("WeedsPlusAnim", &UIManager::WeedsPlusAnim)
        .field("ShelfButton", &UIManager::ShelfButton)
        .field("seedGrowthDruation", &UIManager::seedGrowthDuration)
        .field("OwnedWaterBottlesText", &UIManager::OwnedWaterBottlesText)
        .field("TapObject", &UIManager::TapObject)
        .field("secondObject", &UIManager::secondObject)
        .field("RewardedButtons", &UIManager::RewardedButtons)
        .field("Rv_NotAvailablePanel", &UIManager::Rv_NotAvailablePanel)
        .field("AdsLoadingtext", &UIManager::AdsLoadingtext)
        .field("AdnotAvailabletext", &UIManager::AdnotAvailabletext)
        .field("Rv_Retry", &UIManager::Rv_Retry)
        .field("adLaodingTime", &UIManager::adLaodingTime)
        .field("adTimerIsRunning", &UIManager::adTimerIsRunning)
        .field("circleRotation", &UIManager::circleRotation)
        .field("time", &UIManager::time)
        .field("developerPageUrl", &UIManager::developerPageUrl)
        .op("SetCashTexts", &UIManager::SetCashTexts)
        .op("RvNotAvailableYet", &UIManager::RvNotAvailableYet)
        .op("RetryButtonClicked", &UIManager::RetryButtonClicked)
        .op("CloseRV_NotAvailablePanel", &UIManager::CloseRV_NotAvailablePanel)
        .op("RetryConnection", &UIManager::RetryConnection)
        .op("ActiveOutofEnergy", &UIManager::ActiveOutofEnergy)
        .op("AllOutofEnergyCashandGoldPanelsOff", &UIManager::AllOutofEnergyCashandGoldPanelsOff)
        .op("ShopBtnFunction", &UIManager::ShopBtnFunction)
        .op("OpenSettings", &UIManager::OpenSettings)
        .op("QuitGame", &UIManager::QuitGame)
        .op("OpenAppStore", &UIManager::OpenAppStore)
        .op("showReview", &UIManager::showReview)
        .op("renderRP", &UIManager::renderRP);
}

}  // namespace canopy
