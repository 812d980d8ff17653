#pragma once
// The upgrade shop's controller, on its row of tabs: the selected tab, the scroll strip of its
// sections (first section, grow-room upgrades, shop upgrades, cash exchange), the back button and
// the out-of-cash notice.
#include <vector>

#include "platform/handle.h"
#include "platform/math.h"
#include "platform/reflect.h"
#include "platform/singleton.h"

namespace canopy {

class Button;
class ScrollRect;
class Text;

class ShopPanelSelection : public Singleton<ShopPanelSelection> {
  public:
    std::vector<Ref<Button>> allstorePanelActivationBtns;  // each carries a ShopHeadButtons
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
    Ref<Text> rvText;
    Color color1{1, 1, 1, 1};

    void HideStore();
    // `activeButton` is the marking image's object of the tapped tab.
    void ActivePanel(GameObject* activeButton);
    // Scene binding of tab `index` of allstorePanelActivationBtns.
    void ActivePanelAt(int index);
    bool ActivatePanel(int index);
    void DeActivateOthers(int index);
    void selectScrollRectPosition(int index);
    void checkScroll();
    void onlyPanelCardsEnable(int) {}

    static float sectionPosition(int index);
    static int tabAt(float position);

    static void describe(Fields<ShopPanelSelection>& f);

  protected:
    void onEnable() override;
    void onDisable() override;
    void update() override { checkScroll(); }
};

}  // namespace canopy
