#pragma once
// Scene references of the HUD, and the gold-to-cash exchange.
#include <string>
#include <vector>

#include "core/SharedTypes.h"
#include "platform/coro.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/reflect.h"
#include "platform/singleton.h"
#include "platform/task.h"

namespace canopy {

class Image;
class Button;

class ReferenceManager : public Singleton<ReferenceManager> {
  public:
    Ref<Image> joystick;
    Ref<GameObject> HUDBack;
    Color clr{1, 1, 1, 1};
    Ref<Button> Store;
    std::vector<std::string> BrokenMaterial;
    std::vector<Ref<GameObject>> currencyType;
    Ref<GameObject> fOOTstepCounterToShelf, fOOTstepShelfToDoor, footstepsDoorToCounter;
    Ref<GameObject> storeBacktutorial, shopBacktutorial;
    Ref<Button> ShopBtn;
    bool tutorialPlantCut = false;

    // Exchange tables, one entry per offer button: gold price and cash amount.
    std::vector<int> GoldOfferWise;
    std::vector<int> CashOfferWise;
    Ref<GameObject> coinsAnimatioPosition;

    // --- Gold-to-cash exchange --------------------------------------------------------------
    void purchaseCashByGold(int OfferId);
    // The fly-in of `AddGold` gold; the HUD balance follows 2 s later.
    void UpdateGold(int AddGold);
    // The fly-in of `cashAmount` cash; the HUD balance follows 2.5 s later.
    void UpdateCash(int cashAmount);

    // --- General members (HUD) --------------------------------------------------------------
    // Makes `btn` non-interactable for 3 s, against double presses.
    void delayBtn(Button* btn);
    // The same for scene bindings: the button's object path from its root ("Canvas/Shop/Buy").
    void delayBtnAt(std::string path);
    Task unInteractableBtn(Ref<Button> btn);
    // The HUD's operations for scene bindings (describe() should call it).
    static void describeGeneral(Fields<ReferenceManager>& f);
    // (the HUD adds its operations here)

  protected:
    // Tutorial set-up of the joystick and the footprint trail, and one currency display per level.
    void start() override;

  public:
    static void describe(Fields<ReferenceManager>& f);

  private:
    void flyIn(AnimationSound kind, int amount, bool addition);
};

}  // namespace canopy
