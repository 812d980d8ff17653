#pragma once
// The shop floor's operations on the HUD's offer panel: the general layout for weed and accessory
// orders, the joint layout for rolled joints, and their two result popups. The panels are the
// HUD's (UIManager::offerPanel, cigaretteOfferPanel).
namespace canopy {
class Customer;
class UIManager;
}  // namespace canopy

namespace canopy::shop {

// The open offer's own state, kept beside the scene's HUD: whether the stock covers the order
// (the accept buttons work, and an accept pays, only then).
struct OfferPanelState {
    bool hasQuantity = false;

    static OfferPanelState& of(const UIManager& hud);
};

// Show or hide the offer panel and its two result popups: the joint panel's while the served
// customer has a joint order, the general panel's otherwise.
void ToggleOfferPanel(UIManager& hud, bool toggle);
void ToggleOfferAcceptedPanel(UIManager& hud, bool toggle);
void ToggleOfferRejectedPanel(UIManager& hud, bool toggle);
// Fills the panel for `customer`, decides which buttons show and work from the stock, and wires
// every button for this customer alone.
void SetOfferPanelDetails(UIManager& hud, Customer& customer);
// Takes every listener off the decision buttons of both panels.
void ClearOfferPanelListeners(UIManager& hud);
// The served customer left: the open panel closes and no button acts on it any more.
void CloseOfferPanel(UIManager& hud);

}  // namespace canopy::shop
