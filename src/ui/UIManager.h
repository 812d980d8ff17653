#pragma once
// The HUD controller of the gameplay scene. Its panels and texts are used by every feature; each
// feature's operations on it live with that feature, in the feature's folder: the grow room's
// in growroom/UIManagerGrowRoom.h, the offer panel's in shop/OfferPanel.h, the level-up and
// tutorial end in progression/UIManagerProgression.h.
#include <functional>
#include <string>
#include <vector>

#include "platform/game_event.h"
#include "platform/math.h"
#include "platform/singleton.h"
#include "platform/task.h"
#include "ui/UiRecords.h"

namespace canopy {

class UIManager : public Singleton<UIManager> {
  public:
    GameEvent OnRetryRewardEvent;
    Ref<GameObject> LoadingAd, LevelBar, RPBar, PauseBtn;
    LevelPanelDetail LevelDetail;
    Ref<GameObject> OutOfEnergy, ConnectionError, OutOfCash, OutofGold;
    std::string GlowImage, CigeratteImage, CustomerCigaretteImage;
    Ref<GameObject> TutorialComplete, TouchPad, StorePanel, ShopPanel, LevelUpPanel, NewShelfPanel;
    bool potTutorialCompleted = false, seedTutorialCompleted = false,
         waterTutorialCompleted = false, nutrientsTutorialCompleted = false;
    Ref<Text> RPtext, LevelNo, LevelProgress, CustomerLevelProgressText;
    Ref<Image> PlantLevelProgression, CustomerLevelProgression;
    Ref<GameObject> crossHover, NotEnoughitems;
    std::string DefaultIntrectSprite;
    canopy::levelupPopup levelupPopup;
    Ref<Text> GoldText, CashText, EnergyText;
    Ref<Text> CashRewardText, CashRewardMarket, CashRewardShop;
    Ref<GameObject> NotEnoughPots;
    GamePlayCanvas GamePlayCanvaseItems;
    Ref<GameObject> seedinPot;
    OfferPanel offerPanel;
    CigaretteOfferPanel cigaretteOfferPanel;
    Ref<GameObject> cashAnimParent, energyAnimParent, GoldAnimParent, GoldMinusAnimParent,
        RPAddAnimParent, RPMinusAnimParent;
    std::vector<Ref<GameObject>> WeedsMinusAnim, WeedsPlusAnim;
    Ref<GameObject> ShelfButton;
    std::vector<Ref<Text>> seedGrowthDuration;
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
    TaskHandle retrieveTask, defaultTask, growthTask;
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
    // The pause panel's settings and quit: the front end's settings screen; the game's end,
    // saved as any quit is.
    void OpenSettings();
    void QuitGame();
    void OpenAppStore();
    void showReview();
    // The HUD's developer page (a configured address).
    std::string developerPageUrl;

  protected:
    void start() override;
    void update() override;
    // The pauses this HUD's panels hold go with it.
    void onDestroy() override;

  public:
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
    bool connectionPaused() const;

    // --- Progression (levels, tutorial) -----------------------------------------------------
    void LerpRP(int) {}
    // The level-up popup's close and the tutorial's completion sequence
    // (progression/UIManagerProgression.h).
    TaskHandle levelUpClose, tutorialCompletion;

    static void describe(Fields<UIManager>& f);

  private:
    void setConnectionPause(bool on);
    // The one request a close before the countdown's end still owes.
    TaskHandle loadAfterClose_;
};

}  // namespace canopy
