// The market's side of the seams core/Seams.h declares.
#include "core/Seams.h"

#include "market/StoreManager.h"
#include "market/StorePanelSelection.h"
#include "platform/ui/button.h"

namespace canopy {

// The market's last panel shows, then tab button `panelId` is pressed as if tapped.
void openMarket(int panelId) {
    StoreManager* store = StoreManager::Instance();
    if (GameObject* panel = store ? store->LastPanel.get() : nullptr) panel->setActive(true);
    StorePanelSelection* tabs = StorePanelSelection::Instance();
    if (!tabs || panelId < 0 ||
        panelId >= static_cast<int>(tabs->allstorePanelActivationBtns.size()))
        return;
    if (Button* tab = tabs->allstorePanelActivationBtns[static_cast<size_t>(panelId)].get();
        tab && tab->onClick.listenerCount() > 0)
        tab->onClick.invoke();
}

}  // namespace canopy
