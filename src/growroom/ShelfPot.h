#pragma once
// A pot on a shelf place with its plant: stage, seed, water, nutrient, growth and harvest count.
// Sowing and watering act on it from the HUD; the growth task, the ripe glow and the harvest run
// here.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/reflect.h"
#include "platform/task.h"
#include "ui/Interactable.h"

namespace canopy {

class ShelfEvent;
class Image;
class Text;
class BoxCollider;
class SkinnedMeshRenderer;

class ShelfPot : public Component, public Interactable {
  public:
    Ref<ShelfEvent> shelf;
    int Potnumber = 0;
    int PotType = 0;
    // The pot's stage; the scene and the shelf files keep it as its number 0..3.
    enum Stage : int { Empty = 0, Planted = 1, ChoosingNutrient = 2, Ripe = 3 };
    Stage ActionCount = Empty;
    int IdOfSeed = -1;
    std::vector<std::string> spriteofitem;
    std::vector<Ref<GameObject>> seads;
    Ref<GameObject> seedImage;
    std::vector<Ref<GameObject>> WaterBottles;
    Ref<GameObject> waterfinalPos;
    int CurrentBottle = 0;
    int bottleAddedinPot = 0;
    Ref<Image> silder;
    Ref<Image> Tempbar;
    Ref<GameObject> EnoughWater;
    Ref<GameObject> EmptySlider;
    Ref<GameObject> PotWater;
    Ref<Text> TimeLeft;
    std::vector<Ref<GameObject>> Nutrient;
    Ref<GameObject> Nutrientobj;
    Vec3 nutrientlerptolocal{0.2f, 0.2f, 0.2f};
    bool nutrientAdded = false;
    int addedNutrientId = -1;
    Ref<SkinnedMeshRenderer> sr;
    float myBlendValue = 100;
    float time = 0;
    float timeBeforeBooster = 0;
    float RatioToGrowPlant = 0;
    float waterAbsorbPerSecond = 0;
    float GrowTime = 0;
    float decreaseBlendValueTo = 0;
    bool newBlendValue = false;
    bool decreaseWaterOverTime = false;
    float w1 = 0;
    bool CO2turnedOn = false, ACturnedOn = false, FANturnedOn = false, LEDturnedOn = false;
    bool callonetime = false;
    // The water bar and its warnings show once the seed is in.
    bool showSlider = false;
    int NumberOfTimePlantHarvest = 0;
    int PotGrowingSession = 1;
    Ref<GameObject> BrokenPot;
    float TotalCostOnPlant = 0;
    float costPerGram = 0;

    // The growth task, and the default task a counted watering stops (none in this game).
    TaskHandle growthTask, defaultTask;

    // --- Stage transitions ---------------------------------------------------------------------
    // A seed went in (or a saved pot came back with its seed).
    void sown() { ActionCount = Planted; }
    // The nutrient cards are shown for this pot.
    void openNutrientChoice() { ActionCount = ChoosingNutrient; }
    // The nutrient cards closed without a choice.
    void closeNutrientChoice() {
        if (ActionCount == ChoosingNutrient) ActionCount = Planted;
    }
    // A nutrient was given: growing on.
    void nutrientGiven() { ActionCount = Planted; }
    // Fully grown: the next tap harvests.
    void ripened() { ActionCount = Ripe; }

    // The plant's ripeness, apart from the stage (a pot that drank its last counted watering
    // turns ripe here before its growth task sets the stage): growing, then ripe with the
    // hand-over (harvest marker, hint, pick-up button) still to show, then handed over.
    enum class Ripeness { Growing, Ripe, HandedOver };
    Ripeness ripeness() const { return ripeness_; }
    bool isPlantFullGrow() const { return ripeness_ != Ripeness::Growing; }
    bool ripeHandedOver() const { return ripeness_ == Ripeness::HandedOver; }

    // The harvest: none, cutting (the player flies to the pot), the plant to be removed (the
    // grams are in, the removal is delayed), done.
    enum class Harvest { None, Cutting, Removing, Done };
    Harvest harvest() const { return harvest_; }
    bool deleteTree() const { return harvest_ == Harvest::Removing; }

    // --- Water -------------------------------------------------------------------------------
    // The pot's water level (the fill of `silder`), always within 0..1.
    float waterLevel() const { return water_; }
    void setWaterLevel(float level);
    // The displayed bar (`Tempbar`), within 0..1; it also takes the extra water.
    float displayedWater() const { return tempBar_; }
    void setDisplayedWater(float level);

    // --- Plant model -------------------------------------------------------------------------
    float blendShape(int index) const;
    void setBlendShape(int index, float value);
    void setAllBlendShapes(float value);
    // The plant model on the mount of the sown strain (child 0), or null.
    GameObject* plantModel() const;
    bool hasPlant() const { return static_cast<bool>(plantRef_); }
    // Takes the current plant model as `sr` (and its shapes as the pot's).
    void takePlantModel();

    // --- Growth ------------------------------------------------------------------------------
    // Starts the growth task unless it runs already or has ended (the plant ripened).
    void startGrowth();
    Task WaterabsorbByPlant();
    void WaterController();
    void CheckForUpgrades();
    void QuicklyGrow(int time1);
    void WaterabsorbByPlantQuickly(float growthRatio);
    void pinponganim();
    void pinponganim1();
    // The icon of the pot's next action for the interaction button.
    std::string GetSprite() const;
    // The look-ray on the pot: the button runs the pot's next action, holding it gives a
    // nutrient once the plant may have one; nothing while water is poured.
    LookAnswer lookedAt() override;
    // Seconds of growth left, for the label.
    float secondsLeft() const;

    // --- Harvest -----------------------------------------------------------------------------
    void CutTree();
    // A scene-bound interstitial: asks for one and hides the ad-loading cover.
    void AdDelay();
    void TreeCutAnimPlay();
    void DestroyPlant();
    void ShowPlantingArea();
    // Completes a harvest that is under way at once (before a save), so no plant is kept twice.
    void FinishHarvestNow();
    bool harvestUnderWay() const { return harvest_ != Harvest::None; }

    // The strain's growth time in minutes and its counted waterings.
    float growthMinutes() const;
    int requiredWaterings() const;
    float speedBoost() const;

    // Called by sowing: the model attached for strain `id`.
    void attachPlant(GameObject& model);
    // Shows the first `count` shell pieces of BrokenPot worn (per pot type).
    void wearPieces(int count);
    // Own collider of the pot (the look ray's target).
    BoxCollider* collider() const;

    // Seconds of growth steps prepared (tests and benches read it).
    int stepPreparations() const { return preparations_; }

    static void describe(Fields<ShelfPot>& f);

  protected:
    void onEnable() override;
    void update() override;
    void onApplicationQuit() override;

  private:
    // The time-left label last formatted and the step it shows (see growth::timeLeftStep).
    std::optional<long long> timeLeftStep_;
    std::string timeLeftText_;

    void becomeRipe();
    // Starts the growth task if this pot's growth was started and is not running.
    void runGrowth();
    // Growing -> Ripe (once).
    void markRipe();
    void ripeHandOver();

    float water_ = 0;
    float tempBar_ = 0;
    std::array<float, 4> blend_{100, 100, 100, 100};
    Ref<GameObject> plantRef_;  // the model attached by sowing
    Ripeness ripeness_ = Ripeness::Growing;
    Harvest harvest_ = Harvest::None;
    int bobTween_ = 0;
    int preparations_ = 0;
    bool growthEnded_ = false;  // the growth task ran to its end
};

}  // namespace canopy
