#pragma once
// The HUD controller of the gameplay scene. Its panels and texts are used by every feature; each
// feature's operations on it live with that feature.
#include <functional>
#include <string>
#include <vector>

#include "platform/game_event.h"
#include "platform/math.h"
#include "platform/singleton.h"
#include "platform/task.h"
#include "ui/UiRecords.h"

namespace canopy {

class Customer;

class UIManager : public Singleton<UIManager> {
  public:
    GameEvent OnRetryRewardEvent;
    Ref<GameObject> LoadingAd, LevelBar, RPBar, PauseBtn;
    LevelPanelDetail LevelDetail;
    Ref<GameObject> OutOfEnergy, ConnectionError, OutOfCash, OutofGold;
    std::string GlowImage, CigeratteImage, CustomerCigaretteImage;
    Ref<GameObject> TutorialComplete, TouchPad, StorePanel, ShopPanel, LevelUpPanel, NewShelfPanel;
    bool potTutorialCompleted = false, seadTutorialCompleted = false,
         waterTutorialCompleted = false, nutrientsTutorialCompleted = false;
    Ref<Text> RPtext, LevelNo, LevelProgress, CustomerLevelProgressText;
    Ref<Image> PlantLevelProgression, CustomerLevelProgression;
    Ref<GameObject> crossHover, NotEnoughitems;
    std::string DefaultIntrectSprite;
    canopy::levelupPopup levelupPopup;
    Ref<Text> GoldText, CashText, EnergyText;
    Ref<Text> CashRewardText, CashRewardMarket, CashRewardShop;
    Ref<GameObject> NotEnoughPots;
    GamePlayCanvase GamePlayCanvaseItems;
    Ref<GameObject> seedinPot;
    OfferPanel offerPanel;
    CigaretteOfferPanel cigaretteOfferPanel;
    Ref<GameObject> cashAnimParent, energyAnimParent, GoldAnimParent, GoldMinusAnimParent,
        RPAddAnimParent, RPMinusAnimParent;
    std::vector<Ref<GameObject>> WeedsMinusAnim, WeedsPlusAnim;
    Ref<GameObject> ShelfButton;
    std::vector<Ref<Text>> seedGrowthDruation;
    Vec3 localPos{0, 0, 0}, scaleVec{1, 1, 1}, rotation{0, 0, 0};
    std::vector<Ref<Text>> OwnedWaterBottlesText;
    Ref<GameObject> TapObject, secondObject;
    std::vector<Ref<Button>> RewardedButtons;
    Ref<GameObject> Rv_NotAvailablePanel;
    Ref<Text> AdsLoadingtext, AdnotAvailabletext;
    Ref<Button> Rv_Retry;
    float adLaodingTime = 5;
    bool adTimerIsRunning = false;
    Ref<GameObject> circleRotation;
    bool hasQuantity = false;
    int time = 0;
    TaskHandle retrive, defaultt, IdefualtRoutine;
    int waterinTut = 0;
    bool extrawater = false, IsPouring = false;
    float increaseAmount = 0;
    Ref<GameObject> _bottle;
    std::function<void()> ActionAfterWater;

    // --- General members (HUD, panels) ------------------------------------------------------
    void ActiveOutofEnergy();
    // RP display: the whole value, and the bar after a change of `rp`.
    void renderRP();
    void renderRP_2(int rp);
    // Labels of the cash-for-advertisement buttons, from the level's cash reward.
    void SetCashTexts();
    void AllOutofEnergyCashandGoldPanelsOff();
    // The HUD shop button: the market closes, the upgrade shop opens, the pause button hides.
    void ShopBtnFunction();
    void OpenAppStore();
    void showReview();
    // The HUD's developer page (a configured address).
    std::string developerPageUrl;
    // ActivatePlayer, DelayFpsUnlockAfterWater, callOnUpdate and InitiatingGrowthSession belong
    // to the pour and the growth labels (grow room section).
    // (the HUD adds its operations here)

  protected:
    void start() override;
    void update() override;

  public:
    // --- Offer panel (shop floor) -----------------------------------------------------------
    // Show or hide the offer panel and its two result popups: the joint panel's while the served
    // customer has a joint order, the general panel's otherwise.
    void ToggleOfferPanel(bool toggle);
    void ToggleOfferAcceptedPanel(bool toggle);
    void ToggleOfferRejectedPanel(bool toggle);
    // Fills the panel for `customer`, decides which buttons show and work from the stock, and
    // wires every button for this customer alone.
    void SetOfferPanelDetails(Customer& customer);
    // Takes every listener off the decision buttons of both panels.
    void ClearOfferPanelListeners();
    // The served customer left: the open panel closes and no button acts on it any more.
    void CloseOfferPanel();
    // (the shop floor adds its operations here)

    // --- Grow room --------------------------------------------------------------------------
    // (the grow room adds its operations here)
    // The interaction button's tap on a pot, and the pot action dispatcher.
    void GetmyEvent();
    void PotFunction(GameObject& hit);
    // Card action of the item panel: sows, waters or feeds `seedinPot` by its stage.
    void SeadThrow(int id, int water, bool animationDelay);
    Task ShowSeed(Ref<GameObject> _seedinPot, float time, int id, bool isMinusStock);
    void GiveWaterToPLANT(int id, bool minusFromStock, int water, bool additionalWater);
    void AddWater();
    void DelayWater();
    void offBottle();
    GameObject* GetBottle();
    Task waterReset(Ref<GameObject> x, Vec3 pos, Vec3 rotation, float time);
    void ActivatePlayer(float delay, std::function<void()> x);
    void DelayFpsUnlockAfterWater();
    void callOnUpdate();
    void OffEnoughWaterText();
    void InitiatingGrowthSession();
    Task CheckPlantIsGlowing(int x, Ref<GameObject> intract);
    void NutrientEvent();
    void GiveNutrienttoplant(int id, bool minusFromStock);
    Task offnutrientimage(float time, Ref<GameObject> Nutrient);
    // The ad-loading overlay after a harvest; the interstitial is asked for 3 s later.
    void CallAdsLoadingOff();

    // --- Advertising panels -----------------------------------------------------------------
    // No rewarded ad ready: the not-available panel with its 5-second loading countdown and a
    // new request; after the countdown the retry button runs OnRetryRewardEvent.
    void RvNotAvailableYet();
    void RetryButtonClicked();
    void CloseRV_NotAvailablePanel();
    Task CheckRewardAdLoadCall();
    // The connection-error panel's button: back to play once the network is there.
    void RetryConnection();
    // Per frame: the loading countdown and, for a provider that needs the network, the offline
    // pause behind the connection-error panel.
    void adPanelsFrame();
    // The offline pause is on; it holds what it interrupted and lifts only itself.
    bool connectionPaused() const { return connectionPause_.active; }

    // --- Progression (levels, tutorial) -----------------------------------------------------
    // The level-up popup's button: pays the level-up gold, then closes the popup after 3.5 s.
    void ShowShelfPanel();
    void CalculateAndDeliverLevelUpGoldReward();
    Task CloseLevelUpPopup();
    void LerpRP(int) {}
    // The first order of the tutorial is done: stores the flag and runs the completion sequence.
    void TutorialCompleted();
    Task CompleteTutorial();
    TaskHandle levelUpClose, tutorialCompletion;

    static void describe(Fields<UIManager>& f);

  private:
    struct ConnectionPause {
        bool active = false;
        float timeScale = 1;
        bool audioPaused = false;
    };
    ConnectionPause connectionPause_;
    void setConnectionPause(bool on);
};

}  // namespace canopy
