#include "ui/PanelStack.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/ads/ad_provider.h"
#include "platform/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "ui/UIManager.h"

namespace canopy::ui {
namespace {

bool isDismissName(std::string_view name) {
    return name == "Close" || name == "Resume" || name == "OK";
}

Button* usableDismiss(GameObject& object) {
    if (!isDismissName(object.name())) return nullptr;
    const GameObject* window = object.parent();
    if (!window || window->name() != "Window") return nullptr;
    Button* b = object.getComponent<Button>();
    return b && b->enabled() && b->interactable ? b : nullptr;
}

// Depth-first in drawing order; the last dismiss button met is the topmost.
void collect(GameObject& object, Button*& last) {
    if (!object.activeInHierarchy()) return;
    if (Button* b = usableDismiss(object)) last = b;
    for (auto& child : object.children()) {
        if (Canvas* nested = child->getComponent<Canvas>(); nested && nested->overrideSorting)
            continue;  // visited in its own canvas's turn
        collect(*child, last);
    }
}

}  // namespace

Button* topmostPanelDismiss(Engine& engine) {
    std::vector<Canvas*> canvases;
    for (Canvas* c : engine.findObjectsOfType<Canvas>())
        if (c->isActiveAndEnabled() && c->isScreenSpace() &&
            (c->isRootCanvas() || c->overrideSorting))
            canvases.push_back(c);
    std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) {
        return a->effectiveSortingOrder() < b->effectiveSortingOrder();
    });
    Button* top = nullptr;
    for (Canvas* c : canvases) {
        Button* inCanvas = nullptr;
        collect(c->gameObject(), inCanvas);
        if (inCanvas) top = inCanvas;
    }
    return top;
}

bool worldLabelsHidden(Engine& engine) {
    if (topmostPanelDismiss(engine)) return true;
    // The offer panels have no close button; they cover the view all the same.
    UIManager* hud = UIManager::Instance();
    if (!hud) return false;
    for (const Ref<GameObject>* p :
         {&hud->offerPanel.OfferPopUp, &hud->cigaretteOfferPanel.OfferPopUp})
        if (GameObject* o = p->get(); o && o->activeInHierarchy()) return true;
    return false;
}

EscapeResult handleEscape(Engine& engine) {
    // An ad over the game is the topmost thing: Esc is for it (or does nothing while it must
    // stay), never a pause panel opened unseen beneath it.
    if (ads::AdProvider& ads = ads::adProvider(); ads.fullScreenAdShowing())
        return ads.backOverFullScreenAd() ? EscapeResult::ClosedPanel : EscapeResult::Nothing;
    if (Button* dismiss = topmostPanelDismiss(engine)) {
        dismiss->click();
        return EscapeResult::ClosedPanel;
    }
    UIManager* hud = UIManager::Instance();
    // The level goals open from the level bar and have no close button of their own: they go
    // before the game pauses, rather than stay open beneath the pause panel.
    if (GameObject* goals = hud ? hud->LevelDetail.levelDetail.get() : nullptr;
        goals && goals->activeInHierarchy()) {
        goals->setActive(false);
        return EscapeResult::ClosedPanel;
    }
    GameObject* pause = hud ? hud->PauseBtn.get() : nullptr;
    Button* b = pause && pause->activeInHierarchy() ? pause->getComponent<Button>() : nullptr;
    if (b && b->click()) return EscapeResult::OpenedPause;
    return EscapeResult::Nothing;
}

}  // namespace canopy::ui
