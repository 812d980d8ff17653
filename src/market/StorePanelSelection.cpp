/*
 * Keeps the market's tab marks and its scroll strip in step, in both directions. A tap goes
 * through ActivePanelAt or ActivePanel, which marks the tab and scrolls to its section; each
 * update runs checkScroll, which turns the strip's position back into a tab and marks that one.
 * The two directions number the tabs differently: sectionPosition takes a child position under
 * this object, while tabAt gives an index into allstorePanelActivationBtns.
 */
#include "market/StorePanelSelection.h"

#include "ads/VeltrixAdManager.h"
#include "core/ReferenceManager.h"
#include "market/MarketShared.h"
#include "platform/log.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_rect.h"

namespace canopy {

namespace {
// Only the Image component of child 0 is switched, not its object. A missing tab, child or Image
// is passed over.
void markOn(GameObject* tab, bool on) {
    GameObject* mark = tab ? tab->child(0) : nullptr;
    if (Image* i = mark ? mark->getComponent<Image>() : nullptr) i->setEnabled(on);
}
GameObject* objectOf(const Ref<Button>& b) {
    Button* button = b.get();
    return button ? &button->gameObject() : nullptr;
}
}  // namespace

// Each value is the lower bound of a range in tabAt, so a tapped section reads back as its own
// tab. Change the two together.
float StorePanelSelection::sectionPosition(int index) {
    switch (index) {
        case 0:
            return 0.0f;
        case 1:
            return 0.192f;
        case 2:
            return 0.472f;
        case 3:
            return 0.659f;
        case 4:
            return 0.846f;
        default:
            return -1.0f;
    }
}

// Child position 1 scrolls to 0.192, which gives tab 3 here; child 2 scrolls to 0.472, which gives
// tab 1. A position between two ranges, such as 0.1915, or below 0 gives -1, while one beyond 1
// still gives 4.
int StorePanelSelection::tabAt(float p) {
    if (p >= 0.0f && p <= 0.191f) return 0;
    if (p >= 0.192f && p <= 0.471f) return 3;
    if (p >= 0.472f && p <= 0.658f) return 1;
    if (p >= 0.659f && p <= 0.845f) return 2;
    if (p >= 0.846f) return 4;
    return -1;
}

void StorePanelSelection::onEnable() {
    market::show(levelbar.get(), false);
    market::show(BackBtn.get(), true);
    // HideStore brings the pause button back; onDisable does not.
    market::show(pasueBtn.get(), false);
}

void StorePanelSelection::onDisable() {
    if (ReferenceManager* refs = ReferenceManager::Instance())
        market::show(refs->storeBacktutorial.get(), false);
}

// The loop runs through all children without stopping at the match, because it also clears the old
// marks. If nothing matches, no mark is lit and ActivePanelid keeps its value for the scroll.
void StorePanelSelection::ActivePanel(GameObject* activeButton) {
    GameObject* tab = nullptr;
    const auto& tabs = gameObject().children();
    for (size_t i = 0; i < tabs.size(); ++i) {
        GameObject* child = tabs[i].get();
        markOn(child, false);
        if (activeButton && (child == activeButton || child->child(0) == activeButton)) {
            ActivePanelid = static_cast<int>(i);
            tab = child;
        }
    }
    markOn(tab, true);
    selectScrollRectPosition(ActivePanelid);
}

void StorePanelSelection::ActivePanelAt(int child) {
    // A negative value must stop here, since the cast to size_t would turn it into a huge index.
    if (child < 0) return;
    ActivePanel(gameObject().child(static_cast<size_t>(child)));
}

void StorePanelSelection::selectScrollRectPosition(int index) {
    GameObject* panel = store.get();
    if (!panel || !panel->activeInHierarchy()) return;
    const float position = sectionPosition(index);
    if (position < 0) return;
    if (ScrollRect* strip = allContent.get()) strip->setHorizontalNormalizedPosition(position);
}

bool StorePanelSelection::ActivatePanel(int index) {
    if (index < 0 || index >= static_cast<int>(allstorePanelActivationBtns.size())) return false;
    markOn(objectOf(allstorePanelActivationBtns[static_cast<size_t>(index)]), true);
    // This stores a button list index, whereas ActivePanel stores a child position in the same
    // field.
    ActivePanelid = index;
    DeActivateOthers(index);
    return true;
}

// Until the tutorial is complete, the other tabs also lose their interactable state. Nothing in
// this method turns it back on, nor does it touch the selected tab.
void StorePanelSelection::DeActivateOthers(int index) {
    const int count = static_cast<int>(gameObject().children().size());
    const bool complete = tutorialComplete();
    for (int i = 0; i < count; ++i) {
        if (i == index || i >= static_cast<int>(allstorePanelActivationBtns.size())) continue;
        Button* tab = allstorePanelActivationBtns[static_cast<size_t>(i)].get();
        if (!tab) continue;
        markOn(&tab->gameObject(), false);
        if (!complete) tab->interactable = false;
    }
}

void StorePanelSelection::checkScroll() {
    GameObject* panel = store.get();
    if (!panel || !panel->activeInHierarchy()) return;
    ScrollRect* strip = allContent.get();
    if (!strip) return;
    const int tab = tabAt(strip->horizontalNormalizedPosition());
    // In a gap the last tab stays selected, so the marks do not go out while the strip passes
    // through.
    if (tab >= 0) ActivatePanel(tab);
}

void StorePanelSelection::HideStore() {
    market::show(BackBtn.get(), false);
    market::show(store.get(), false);
    if (GameObject* pause = pasueBtn.get()) {
        pause->setActive(true);
        pause->transform().setAsLastSibling();
    }
    // The interstitial is requested only once the tutorial is complete, after the panel is hidden.
    if (tutorialComplete())
        if (VeltrixAdManager* ads = VeltrixAdManager::Instance()) ads->ShowInterstitialAd();
}

void StorePanelSelection::describe(Fields<StorePanelSelection>& f) {
    f.field("allstorePanelActivationBtns", &StorePanelSelection::allstorePanelActivationBtns)
        .field("CantBuy", &StorePanelSelection::CantBuy)
        .field("levelbar", &StorePanelSelection::levelbar)
        .field("allStorePanels", &StorePanelSelection::allStorePanels)
        .field("ActivePanelid", &StorePanelSelection::ActivePanelid)
        .field("BackBtn", &StorePanelSelection::BackBtn)
        .field("allContent", &StorePanelSelection::allContent)
        .field("TopBar", &StorePanelSelection::TopBar)
        .field("pasueBtn", &StorePanelSelection::pasueBtn)
        .field("oldparent", &StorePanelSelection::oldparent)
        .field("store", &StorePanelSelection::store)
        .op("ActivePanelAt", &StorePanelSelection::ActivePanelAt)
        .op("selectScrollRectPosition", &StorePanelSelection::selectScrollRectPosition)
        .op("HideStore", &StorePanelSelection::HideStore)
        .op("checkScroll", &StorePanelSelection::checkScroll)
        .op("onlyPanelCardsEnable", &StorePanelSelection::onlyPanelCardsEnable);
}

}  // namespace canopy
