#pragma once
// The market panel's controller, on the row of tab buttons: the selected tab, the scroll strip
// of five sections (pots, seeds, water, nutrients, accessories from the left), the back button
// and the out-of-cash notice.
#include <vector>

#include "platform/handle.h"
#include "platform/reflect.h"
#include "platform/singleton.h"

namespace canopy {

class Button;
class ScrollRect;

class StorePanelSelection : public Singleton<StorePanelSelection> {
  public:
    // Tab buttons by the tab index that checkScroll reports; child 0 of each is its mark.
    std::vector<Ref<Button>> allstorePanelActivationBtns;
    Ref<GameObject> CantBuy;
    Ref<GameObject> levelbar;
    std::vector<Ref<GameObject>> allStorePanels;
    int ActivePanelid = 0;
    Ref<GameObject> BackBtn;
    Ref<ScrollRect> allContent;
    Ref<GameObject> TopBar;
    Ref<GameObject> pasueBtn;
    Ref<GameObject> oldparent;
    Ref<GameObject> store;

    // A tab was tapped: `activeButton` is the tab (a child of this object) or its mark.
    void ActivePanel(GameObject* activeButton);
    // Scene binding of a tab: the tab at child position `child` of this object.
    void ActivePanelAt(int child);
    void selectScrollRectPosition(int index);
    bool ActivatePanel(int index);
    void DeActivateOthers(int index);
    void checkScroll();
    void HideStore();
    void onlyPanelCardsEnable(int) {}

    // The section scroll position set for child position `index`, or -1.
    static float sectionPosition(int index);
    // The tab index for a scroll position, or -1 in the gaps.
    static int tabAt(float position);

    static void describe(Fields<StorePanelSelection>& f);

  protected:
    void onEnable() override;
    void onDisable() override;
    void update() override { checkScroll(); }
};

}  // namespace canopy
