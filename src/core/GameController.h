#pragma once
// The controller of the gameplay scene: the state the shop floor and the grow room share, the
// start sequence, and the only way balances change (cash, gold, energy and RP live in the
// key-value store; nothing keeps a copy).
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/AccessoryItem.h"
#include "core/LoadedItems.h"
#include "core/Nutrient.h"
#include "core/PlantExtractInfo.h"
#include "core/SharedTypes.h"
#include "core/ShelfPositions.h"
#include "core/ShopRecords.h"
#include "core/StoredKeys.h"
#include "core/instructionProp.h"
#include "platform/coro.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/singleton.h"
#include "platform/task.h"

namespace canopy {

class Text;
class Camera;
class Joystick;
class FirstPersonController;
class MouseLook;
class BoxCollider;
class Customer;

class GameController : public Singleton<GameController> {
  public:
    using LoadedItems = canopy::LoadedItems;
    using AccessoryItem = canopy::AccessoryItem;
    using Nutrient = canopy::Nutrient;
    using PlantExtractInfo = canopy::PlantExtractInfo;
    using WaitingSlotData = canopy::WaitingSlotData;
    using RemainingCustomers = canopy::RemainingCustomers;
    using OrderQuantity = canopy::OrderQuantity;
    using ShelfPositions = canopy::ShelfPositions;

    Vec2 cheapCustomerofferRatio{0, 0};
    Vec2 reasonableCustomersofferRatio{0, 0};
    Vec2 premiumCustomersofferRatio{0, 0};
    std::vector<Vec2> CustomerGenrationDelay;
    std::vector<Vec2> customersGenerationWait;
    Vec3 rotation{0, 0, 0};
    Ref<GameObject> player;
    Ref<GameObject> playerLookPointForCustomer;
    Ref<GameObject> scissor;
    // The tutorial controller's object; the first harvest starts its turn hints.
    Ref<GameObject> TutorialSteps_;
    Ref<GameObject> aiWalkingSlotsParent;
    Ref<GameObject> custStartPos;
    Ref<GameObject> customersParent;
    Ref<GameObject> CurrentShelf;
    // Template names of the plant models, per strain.
    std::vector<std::string> Plants;
    std::vector<AccessoryItem> AccessoryItems;
    Ref<GameObject> ShelfAnimParent;
    std::vector<Ref<GameObject>> ShelfAnims;
    std::vector<int> WeedExtrectPlantWise;
    std::vector<LoadedItems> BMItems1;
    std::string SeedMat;  // name of the shared seed material
    std::vector<Ref<GameObject>> activeCustomersInGame;
    std::vector<WaitingSlotData> emptySlots;
    std::vector<ShelfPositions> shelfs;
    std::vector<RemainingCustomers> remainingCustomersInfo;
    std::vector<PlantExtractInfo> TotalPlantCut;
    int maxAllowedCustomersInSingleTime = 0;
    int totalWeedExtract = 0;
    int totalCustomerServedInThisLevel = 0;
    int TotalCustomers = 0;
    int RP = 0;
    int ActivePanel = -1;
    int totalUnlockShelf = 2;
    int TotalShelfInGame = 4;
    int TotalSeedPlaced = 0;
    int ReasonableCustomersCount = 0;
    int CheapCustomersCount = 0;
    int PremiumCustomersCount = 0;
    std::vector<int> maxAllowedCustomersInSingleTimeLevelwise;
    std::vector<int> totalRequiredBotle;
    std::vector<int> minWaitforCustomers;
    std::vector<int> maxWaitforCustomers;
    Ref<GameObject> custEndPos;
    Ref<GameObject> waitingSlotParent;
    std::string PathToSaveDataInEditor;
    std::vector<std::string> MaleCustomerName;
    std::vector<std::string> FeMaleCustomerName;
    std::vector<std::string> cheapCustomers;
    std::vector<std::string> reasonableCustomers;
    std::vector<std::string> premiumCustomers;
    static inline const std::string totalCash{keys::TotalCoins};
    static inline const std::string totalGold{keys::TotalGold};
    static inline const std::string Energy{keys::TotalEnergy};
    static inline const std::string PlantExtractFile{storedFiles::PlantExtractInfo};
    std::function<void()> ActionAfterWater;
    bool HidepickUpButton = false;
    bool IsShopDoorOpen = false;
    std::array<bool, 10> UpgradesCheck{};
    std::vector<float> totalTimeForPlant;
    std::vector<std::string> BudImages;
    std::vector<OrderQuantity> orderQuantity;
    std::vector<Color> BudColors;
    Ref<Camera> PlayerUiCamera;
    Ref<Joystick> joystick;
    Ref<FirstPersonController> fps;
    Ref<MouseLook> ml;
    std::vector<Nutrient> nutrients;
    Ref<BoxCollider> ShopDoor;
    Ref<GameObject> RollerAnim;
    int _lastCustomerType = 0;
    int customerId = 0;
    int rcChCounter = 0, ccChCounter = 0, pcChCounter = 0;
    int namesCounterMale = 0, namesCounterFemale = 0;
    std::vector<instructionProp> instructionList;
    Ref<Customer> currentCustomer;
    customerType prevCustomerType = customerType::CC;
    int currentBudIndex = 0;
    TaskHandle Coin, energyRoutine, Gold;

    // Arrivals since the last accessory order, stored as "CustomerCount".
    int customerCount() const;
    void setCustomerCount(int value);
    std::vector<instructionProp>& InstructionList() { return instructionList; }

    // --- Balances ---------------------------------------------------------------------------
    void UpdateCurrency(int number);
    void UpdateGold(int number);
    void UpdateEnergy(int number);
    void SetRP(int rp);
    // Replaces the count animation running on `text` (kept in `handle`) with a new one.
    void TextAnimation(Text* text, int afterUpdateValue, int beforeupdate, TaskHandle& handle);
    Task TextUpdateAnimation(Ref<Text> text, int from, int to, int afterUpdateValue);
    // The final text of a count: "1.5K", "2.5M", "1.2B" or the plain number.
    static std::string FormatCount(int value);

    // --- Player locking and camera moves ----------------------------------------------------
    void SetCameraposition(GameObject& target);
    void SetCamerapositionforUpgrades(GameObject& target);
    void EnableRayCast() {}
    void ActivePlayer1();
    void FpsUnlockDelay();
    void ActivePlayer(float delay, std::function<void()> x);
    void Delay();
    void OnPlayer();
    float GetJoystickHorizontalInput() const;
    float GetJoystickVerticalInput() const;
    static void ActiveOrHideObject(GameObject* object, bool show);

    // --- Scene flow and buttons -------------------------------------------------------------
    void Home();
    void LoadSceneAgain();
    void SetPauseState(bool state);
    void ShowAd();
    void showReviewDialogue();
    void onClickLevelDetail();
    void ActiveStoreWithPanel(int panelId);
    void ActiveStoreWithPanel0() { ActiveStoreWithPanel(0); }
    void OnclickPickUpButton();
    void SetAccessoriesOff();
    void ClearData();

    // --- Shop floor (the operations are the shop's: shop/ShopFloor.h) ----------------------
    // The scene's serving buttons: the held accessory, and handing a held item over.
    void BuyAccessory();
    void AcceptOrder();
    // Rewarded grants of an order's missing grams (src/ads).
    void GiveBudReward(int id, int amount);
    void GiveBudRewardJoint(int id, int amount);

    // --- Rewarded offers (src/ads): each shows a rewarded ad and grants when it was earned,
    // or opens the not-available panel.
    void GiveCashReward();
    void GiveGoldReward();
    void GiveEnergyReward();
    void GivePot4Reward(int type);
    void GivePot4HUDReward(int type);
    void GiveNutrientReward(int index);
    void GiveNutrientRewardHUD(int index);
    // Not an ad: 2 gold for 30 energy, or the out-of-gold panel.
    void GiveEnergyFromCoin();
    static void describeRewards(Fields<GameController>& f);

    static void describe(Fields<GameController>& f);

  protected:
    void awake() override;
    void start() override;
    void update() override;
    // The pause panel's pause goes with the scene.
    void onDestroy() override;

  private:
    void restorePlayerPose();
    void setShopDoorEnabled(bool enabled);
    void setStoreButtonsInteractable(bool interactable);
    void setAudioPaused(bool paused);
    void logEvent(const std::string& name);

    // The interstitial a pause brings waits behind the pause panel until the game resumes.
    bool adAfterPause_ = false;
};

}  // namespace canopy
