/*
 * Keeps the upgrade shop's tab buttons and its horizontal strip in step, in both directions.
 * Choosing a tab goes through ActivePanelAt() and ActivePanel(), which move the strip to that
 * section; scrolling goes through checkScroll(), which finds the tab for the current position and
 * marks it through ActivatePanel(). Only the first path moves the strip, so marking a tab after a
 * scroll does not pull the strip away from the player. Both paths record the tab in ActivePanelid.
 */
#include "market/ShopPanelSelection.h"

#include <algorithm>

#include "ads/AdsManager.h"
#include "ads/VeltrixAdManager.h"
#include "core/AnalyticsEvents.h"
#include "core/ReferenceManager.h"
#include "core/Tutorial.h"
#include "market/MarketShared.h"
#include "market/ShopHeadButtons.h"
#include "platform/kv_store.h"
#include "platform/log.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"

namespace canopy {

namespace {
const Color kWhite{1, 1, 1, 1};
const Color kBlack{0, 0, 0, 1};

// Gives null for an empty reference or a button without the head component, which mark() accepts.
ShopHeadButtons* headOf(const Ref<Button>& b) {
    Button* button = b.get();
    return button ? button->gameObject().getComponent<ShopHeadButtons>() : nullptr;
}
// A selected tab shows its image with black text; the others hide the image and use white text.
void mark(ShopHeadButtons* head, bool on) {
    if (!head) return;
    if (Image* i = head->ActiveBtnImage.get()) i->setEnabled(on);
    if (Text* t = head->txt.get()) t->color = on ? kBlack : kWhite;
}
}  // namespace

// Positions are fractions of the strip's scroll range, and -1 means the index has no section. Each
// value must lie within the same tab's range in tabAt(), or choosing a tab and then checking the
// scroll would mark a different one: 0.4 belongs to tab 2, whose range is 0.32 to 0.71.
float ShopPanelSelection::sectionPosition(int index) {
    switch (index) {
        case 0:
            return 0.0f;
        case 1:
            return 0.11f;
        case 2:
            return 0.4f;
        case 3:
            return 0.72f;
        default:
            return -1.0f;
    }
}

// The ranges leave small gaps, so 0.095 gives -1, as does anything above 0.84. checkScroll() then
// keeps the current tab.
int ShopPanelSelection::tabAt(float p) {
    if (p >= 0.0f && p <= 0.09f) return 0;
    if (p >= 0.1f && p <= 0.31f) return 1;
    if (p >= 0.32f && p <= 0.71f) return 2;
    if (p >= 0.72f && p <= 0.84f) return 3;
    return -1;
}

void ShopPanelSelection::onEnable() {
    market::sendEvent(events::Shop_Panel_Opened);
    market::show(levelbar.get(), false);
    market::show(BackBtn.get(), true);
    market::show(pasueBtn.get(), false);
    if (ReferenceManager* refs = ReferenceManager::Instance())
        if (Button* shop = refs->ShopBtn.get()) shop->gameObject().setActive(false);
    // This marks the first tab without moving the strip or sending a section event.
    ActivatePanel(0);
    if (Text* t = rvText.get()) {
        const AdsManager* ads = AdsManager::Instance();
        // The amount the cash reward pays, as every cash label shows it.
        const int level = storedLevel();
        // Without an AdsManager the label shows 0.
        t->text = std::to_string(ads ? ads->cashForLevel(level) : 0);
    }
}

void ShopPanelSelection::onDisable() {
    // The tutorial's pointer must not stay on screen once the shop is closed.
    if (ReferenceManager* refs = ReferenceManager::Instance())
        market::show(refs->shopBacktutorial.get(), false);
}

void ShopPanelSelection::HideStore() {
    market::show(BackBtn.get(), false);
    market::show(store.get(), false);
    if (GameObject* pause = pasueBtn.get()) {
        pause->setActive(true);
        // The pause button becomes the last of its siblings, which places it after them in the
        // drawing order of the UI.
        pause->transform().setAsLastSibling();
    }
    // No interstitial interrupts a player who is still in the tutorial.
    if (tutorialComplete())
        if (VeltrixAdManager* ads = VeltrixAdManager::Instance()) ads->ShowInterstitialAd();
}

// The argument is the object of a tab's ActiveBtnImage, not the tab button itself. All tabs are
// unmarked while the match is sought, and only the match is marked afterwards, so at most one tab
// stays selected. With no match ActivePanelid keeps its value and the strip goes to that section.
void ShopPanelSelection::ActivePanel(GameObject* activeButton) {
    ShopHeadButtons* chosen = nullptr;
    for (size_t i = 0; i < allstorePanelActivationBtns.size(); ++i) {
        ShopHeadButtons* head = headOf(allstorePanelActivationBtns[i]);
        mark(head, false);
        Image* image = head ? head->ActiveBtnImage.get() : nullptr;
        if (image && activeButton && &image->gameObject() == activeButton) {
            ActivePanelid = static_cast<int>(i);
            chosen = head;
        }
    }
    mark(chosen, true);
    selectScrollRectPosition(ActivePanelid);
}

// Turns a tab number into the image object ActivePanel() compares against. An index outside the
// list does nothing.
void ShopPanelSelection::ActivePanelAt(int index) {
    if (index < 0 || index >= static_cast<int>(allstorePanelActivationBtns.size())) return;
    ShopHeadButtons* head = headOf(allstorePanelActivationBtns[static_cast<size_t>(index)]);
    Image* image = head ? head->ActiveBtnImage.get() : nullptr;
    ActivePanel(image ? &image->gameObject() : nullptr);
}

// Marks a tab without touching the strip, which is what checkScroll() needs. An index outside the
// list returns false and changes nothing.
bool ShopPanelSelection::ActivatePanel(int index) {
    if (index < 0 || index >= static_cast<int>(allstorePanelActivationBtns.size())) return false;
    mark(headOf(allstorePanelActivationBtns[static_cast<size_t>(index)]), true);
    ActivePanelid = index;
    DeActivateOthers(index);
    return true;
}

void ShopPanelSelection::DeActivateOthers(int index) {
    // The loop counts this object's children, so the size test inside guards the tab list: with 5
    // children and 4 tabs, i = 4 is skipped.
    const int count = static_cast<int>(gameObject().children().size());
    const bool complete = tutorialComplete();
    for (int i = 0; i < count; ++i) {
        if (i == index || i >= static_cast<int>(allstorePanelActivationBtns.size())) continue;
        const Ref<Button>& tab = allstorePanelActivationBtns[static_cast<size_t>(i)];
        // Until the tutorial is complete the other tabs are also made unclickable. Nothing here
        // enables them again.
        if (!complete) market::setInteractable(tab.get(), false);
        mark(headOf(tab), false);
    }
}

void ShopPanelSelection::selectScrollRectPosition(int index) {
    GameObject* panel = store.get();
    // A hidden store neither scrolls nor reports a section as seen.
    if (!panel || !panel->activeInHierarchy()) return;
    const float position = sectionPosition(index);
    // This stops an index without a section from sending the strip to -1.
    if (position < 0) return;
    if (ScrollRect* strip = allContent.get()) strip->setHorizontalNormalizedPosition(position);
    // Tabs 1, 2 and 3 each report their section as seen, while tab 0 reports none.
    if (index == 1) market::sendEvent(events::Grow_Room_Items_Seen);
    if (index == 2) market::sendEvent(events::Shop_Room_Items_Seen);
    if (index == 3) market::sendEvent(events::Shop_Cash_Seen);
}

void ShopPanelSelection::checkScroll() {
    GameObject* panel = store.get();
    if (!panel || !panel->activeInHierarchy()) {
        log::info("Pannel not active ");
        return;
    }
    ScrollRect* strip = allContent.get();
    if (!strip) return;
    const int tab = tabAt(strip->horizontalNormalizedPosition());
    // A position in a gap leaves the marked tab alone, so the selection does not flicker between
    // sections.
    if (tab >= 0) ActivatePanel(tab);
}

void ShopPanelSelection::describe(Fields<ShopPanelSelection>& f) {
    // ActivePanelAt is published in place of ActivePanel, so callers by name pass a tab number and
    // need no image object.
    f.field("allstorePanelActivationBtns", &ShopPanelSelection::allstorePanelActivationBtns)
        .field("CantBuy", &ShopPanelSelection::CantBuy)
        .field("levelbar", &ShopPanelSelection::levelbar)
        .field("allStorePanels", &ShopPanelSelection::allStorePanels)
        .field("ActivePanelid", &ShopPanelSelection::ActivePanelid)
        .field("BackBtn", &ShopPanelSelection::BackBtn)
        .field("allContent", &ShopPanelSelection::allContent)
        .field("TopBar", &ShopPanelSelection::TopBar)
        .field("pasueBtn", &ShopPanelSelection::pasueBtn)
        .field("oldparent", &ShopPanelSelection::oldparent)
        .field("store", &ShopPanelSelection::store)
        .field("rvText", &ShopPanelSelection::rvText)
        .field("color1", &ShopPanelSelection::color1)
        .op("HideStore", &ShopPanelSelection::HideStore)
        .op("ActivePanelAt", &ShopPanelSelection::ActivePanelAt)
        .op("selectScrollRectPosition", &ShopPanelSelection::selectScrollRectPosition)
        .op("checkScroll", &ShopPanelSelection::checkScroll)
        .op("onlyPanelCardsEnable", &ShopPanelSelection::onlyPanelCardsEnable);
}

}  // namespace canopy
