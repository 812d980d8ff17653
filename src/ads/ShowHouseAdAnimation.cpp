/*
 * Runs the house-ad window by switching its panel on and off and firing animator triggers.
 * LoadNext ties it to the HouseAdServerData on the same game object: it hides the panel, advances
 * currentAd, starts that ad's load and stores the new counter.
 */
#include "ads/ShowHouseAdAnimation.h"

#include "ads/HouseAdServerData.h"
#include "core/StoredKeys.h"
#include "platform/kv_store.h"
#include "platform/world/animator.h"

namespace canopy {

namespace {
void trigger(GameObject* panel, const char* name) {
    if (!panel) return;
    if (auto* animator = panel->getComponent<Animator>()) animator->SetTrigger(name);
}
}  // namespace

void ShowHouseAdAnimation::OnOpenBtnClick() {
    GameObject* panel = adPanel.get();
    if (!panel) return;
    panel->setActive(true);
    trigger(panel, "ShowPanel");
}

void ShowHouseAdAnimation::OnCloseBtnClick() {
    trigger(adPanel.get(), "HidePanel");
    // The second leaves the hide motion time to finish before LoadNext switches the panel off;
    // PanelPopMotion takes 0.25 seconds by default.
    invoke("LoadNext", 1.0f, [this] { LoadNext(); });
}

void ShowHouseAdAnimation::LoadNext() {
    HouseAdServerData::adLoadStatus = "Loading Next Ad....";
    DisableAd();
    if (auto* server = gameObject().getComponent<HouseAdServerData>()) {
        server->currentAd += 1;
        server->LoadHouseAd();
        // Stored at once, so a game closed now starts with the next ad rather than this one.
        kvStore().setInt(keys::houseAdCounter, server->currentAd);
    }
}

void ShowHouseAdAnimation::DisableAd() {
    GameObject* panel = adPanel.get();
    if (!panel) return;
    panel->setActive(false);
    if (GameObject* parent = panel->parent()) parent->setActive(false);
}

}  // namespace canopy
