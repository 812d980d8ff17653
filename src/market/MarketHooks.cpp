// The market's answers to what the folders below ask of it (core/GameHooks.h).
#include <utility>

#include "core/GameHooks.h"
#include "market/MarketComponents.h"
#include "market/StoreManager.h"
#include "market/StorePanelSelection.h"
#include "market/UpgradesManager.h"
#include "platform/ui/button.h"

namespace canopy::market {

namespace {

// The market's last panel shows, then tab button `panelId` is pressed as if tapped.
void openOnTab(int panelId) {
    // The panel is shown even if the tab cannot be pressed, since the checks on `panelId` come
    // afterwards.
    StoreManager* store = StoreManager::Instance();
    if (GameObject* panel = store ? store->LastPanel.get() : nullptr) panel->setActive(true);
    StorePanelSelection* tabs = StorePanelSelection::Instance();
    if (!tabs || panelId < 0 ||
        panelId >= static_cast<int>(tabs->allstorePanelActivationBtns.size()))
        return;
    // A tab with no listeners yet is left alone.
    if (Button* tab = tabs->allstorePanelActivationBtns[static_cast<size_t>(panelId)].get();
        tab && tab->onClick.listenerCount() > 0)
        tab->onClick.invoke();
}

// Returns a reference into the store, valid only while the store lives. Nutrient leaves the switch
// for the final return, which also covers a value outside the enum.
const std::vector<int>& priceList(const StoreManager& store, MarketItem item) {
    switch (item) {
        case MarketItem::Pot:
            return store.PotPrice;
        case MarketItem::Seed:
            return store.SeedsPrice;
        case MarketItem::Nutrient:
            break;
    }
    return store.NutrientsPrice;
}

}  // namespace

// Each hook looks up its manager when called, not here, so installing may come before the scene's
// managers exist, and a hook still works after they are replaced. With no manager a hook skips its
// work.
void installHooks(Engine& engine) {
    MarketHooks hooks;
    hooks.open = openOnTab;
    hooks.pointAtAccessory = [](int accessoryIndex) {
        if (StoreManager* store = StoreManager::Instance()) {
            store->SetGlow();
            store->SetAccessory(accessoryIndex);
        }
        // Needs no store: the strip scrolls even when there was no card to point at.
        if (StorePanelSelection* tabs = StorePanelSelection::Instance())
            tabs->selectScrollRectPosition(4);
    };
    hooks.openUpgradeShop = [] {
        // The store's previous panel is put away before the upgrade shop opens.
        if (StoreManager* store = StoreManager::Instance()) store->offpreviousPanel();
        if (UpgradesManager* upgrades = UpgradesManager::Instance())
            if (GameObject* shop = upgrades->ShopPannel.get()) shop->setActive(true);
    };
    hooks.price = [](MarketItem item, int id) {
        const StoreManager* store = StoreManager::Instance();
        // Without a store the price is 0, so a caller cannot tell that from an item priced at 0.
        return store ? StoreManager::priceOf(priceList(*store, item), id) : 0;
    };
    // `on` false takes the highlight off the same card.
    hooks.highlightCard = [](MarketItem item, int id, bool on) {
        StoreManager* store = StoreManager::Instance();
        if (!store) return;
        switch (item) {
            case MarketItem::Pot:
                store->highlightPotCard(id, on);
                break;
            case MarketItem::Seed:
                store->highlightSeedCard(id, on);
                break;
            case MarketItem::Nutrient:
                store->highlightNutrientCard(id, on);
                break;
        }
    };
    hooks.scrollTo = [](float position) {
        if (StoreManager* store = StoreManager::Instance()) store->scrollContentTo(position);
    };
    hooks.showLastPanel = [] {
        if (StoreManager* store = StoreManager::Instance())
            if (GameObject* last = store->LastPanel.get()) last->setActive(true);
    };
    installMarketHooks(engine, std::move(hooks));
}

}  // namespace canopy::market
