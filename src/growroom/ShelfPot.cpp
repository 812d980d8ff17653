/*
 * Runs one pot from growth to harvest. The growth task spends water second by second and lowers
 * the plant's four blend shapes towards 0, which is full growth; shape 0 at 3 or less counts as
 * ripe. update() draws the water and time displays and hands a ripe plant over once its water is
 * 0. The harvest goes through CutTree, TreeCutAnimPlay and DestroyPlant, with harvest_ keeping
 * each stage from running twice. All that the harvest stores is written in TreeCutAnimPlay, before
 * the plant is removed.
 */
#include "growroom/ShelfPot.h"

#include <algorithm>
#include <cmath>

#include "ads/VeltrixAdManager.h"
#include "core/GameController.h"
#include "core/GameHooks.h"
#include "core/GrowTallies.h"
#include "core/InstalledUpgrades.h"
#include "core/LevelProgress.h"
#include "core/ReferenceManager.h"
#include "core/StaticVariables.h"
#include "core/StoredKeys.h"
#include "growroom/GlowingEffect.h"
#include "growroom/GrowRoomShared.h"
#include "growroom/GrowthMath.h"
#include "growroom/PourState.h"
#include "growroom/RoomCommit.h"
#include "growroom/ShelfEvent.h"
#include "growroom/UIManagerGrowRoom.h"
#include "platform/engine.h"
#include "platform/format.h"
#include "platform/kv_store.h"
#include "platform/log.h"
#include "platform/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/world/box_collider.h"
#include "platform/world/renderer.h"
#include "platform/world/skinned_mesh_renderer.h"
#include "ui/UIManager.h"

namespace canopy {

namespace {

// An index past the end gives the last entry, so later strains share it: for {4, 6, 9}, index 5
// gives 9. A negative index (nothing sown) or an empty table gives `def`.
template <class T>
T tableEntry(const std::vector<T>& table, int i, T def) {
    if (table.empty()) return def;
    if (i < 0) return def;
    return table[static_cast<size_t>(
        i < static_cast<int>(table.size()) ? i : static_cast<int>(table.size()) - 1)];
}

GameObject* barOf(const Ref<Image>& level) {
    Image* img = level.get();
    return img ? img->gameObject().parent() : nullptr;
}

}  // namespace

// --- Water ------------------------------------------------------------------------------------

void ShelfPot::setWaterLevel(float level) {
    // The clamp lets callers subtract freely: 0.02 less 0.05 becomes 0, the value the dry tests
    // look for.
    water_ = clamp01(level);
    if (Image* img = silder.get()) img->setFillAmount(water_);
}

void ShelfPot::setDisplayedWater(float level) {
    // Kept apart from water_, as the displayed level may differ from the real one; growth lowers
    // both by the same amount.
    tempBar_ = clamp01(level);
    if (Image* img = Tempbar.get()) img->setFillAmount(tempBar_);
}

// --- Plant model ------------------------------------------------------------------------------

float ShelfPot::blendShape(int index) const {
    if (index < 0 || index > 3) return 0;
    // The mesh is the authority while there is one; blend_ answers for a pot whose model has no
    // renderer or is not attached yet.
    if (SkinnedMeshRenderer* m = sr.get()) return m->GetBlendShapeWeight(index);
    return blend_[static_cast<size_t>(index)];
}

void ShelfPot::setBlendShape(int index, float value) {
    if (index < 0 || index > 3) return;
    // Stored before the mesh is looked up, so growth goes on even without a renderer.
    blend_[static_cast<size_t>(index)] = value;
    if (SkinnedMeshRenderer* m = sr.get()) m->SetBlendShapeWeight(index, value);
}

void ShelfPot::setAllBlendShapes(float value) {
    for (int i = 0; i < 4; ++i) setBlendShape(i, value);
}

GameObject* ShelfPot::plantModel() const {
    // An attached model wins; otherwise the first child of the sown strain's mount is taken.
    if (GameObject* p = plantRef_.get()) return p;
    if (IdOfSeed < 0 || IdOfSeed >= static_cast<int>(seads.size())) return nullptr;
    GameObject* mount = seads[static_cast<size_t>(IdOfSeed)].get();
    return mount ? mount->child(0) : nullptr;
}

void ShelfPot::attachPlant(GameObject& model) {
    plantRef_ = Ref<GameObject>(&model);
    SkinnedMeshRenderer* m = model.getComponentInChildren<SkinnedMeshRenderer>(true);
    // The pot's own copy of the shapes follows the model it was given.
    if (m)
        for (int i = 0; i < 4; ++i) blend_[static_cast<size_t>(i)] = m->GetBlendShapeWeight(i);
    sr = Ref<SkinnedMeshRenderer>(m);
}

void ShelfPot::takePlantModel() {
    if (GameObject* model = plantModel()) {
        // Attaches only when the model changed or the renderer is lost, so it can be called at
        // every start of the task.
        if (model != plantRef_.get() || !sr) attachPlant(*model);
    }
}

BoxCollider* ShelfPot::collider() const {
    return gameObject().getComponent<BoxCollider>();
}

// --- Tables -----------------------------------------------------------------------------------

float ShelfPot::growthMinutes() const {
    GameController* gm = GameController::Instance();
    return gm ? tableEntry(gm->totalTimeForPlant, IdOfSeed, 0.0f) : 0.0f;
}

int ShelfPot::requiredWaterings() const {
    GameController* gm = GameController::Instance();
    return gm ? tableEntry(gm->totalRequiredBotle, IdOfSeed, 0) : 0;
}

float ShelfPot::speedBoost() const {
    // 1 means no change: the boost multiplies the growth rate and divides the time left.
    if (!nutrientAdded || addedNutrientId < 0) return 1;
    GameController* gm = GameController::Instance();
    if (!gm || addedNutrientId >= static_cast<int>(gm->nutrients.size())) return 1;
    return gm->nutrients[static_cast<size_t>(addedNutrientId)].SpeedBoost;
}

// Flags are only ever switched on here, so calling it again cannot take an upgrade away. Entries 0
// and 1 serve the whole room, then come four fans and four lights by shelf: shelf 2 reads entries
// 4 and 8. A pot without a shelf counts as shelf 0.
void ShelfPot::CheckForUpgrades() {
    GameController* gm = GameController::Instance();
    if (!gm) return;
    const auto& u = InstalledUpgrades::of(*gm).UpgradesCheck;
    const int s = shelf ? shelf->myID : 0;
    CO2turnedOn = CO2turnedOn || u[0];
    ACturnedOn = ACturnedOn || u[1];
    if (s >= 0 && s <= 3) {
        FANturnedOn = FANturnedOn || u[static_cast<size_t>(2 + s)];
        LEDturnedOn = LEDturnedOn || u[static_cast<size_t>(6 + s)];
    }
}

// --- Growth -----------------------------------------------------------------------------------

void ShelfPot::startGrowth() {
    decreaseWaterOverTime = true;
    // Records that growth was asked for, so onEnable can start the task if the pot is hidden now.
    callonetime = true;
    runGrowth();
}

void ShelfPot::runGrowth() {
    // Hiding the pot (its shelf hidden by the level display, a panel over the room) stops its
    // tasks, and a pot made or restored under a hidden shelf gets none: the growth started for
    // it runs again from the next whole step once the pot is active, until the plant is ripe.
    if (growthEnded_ || growthTask.running() || !gameObject().activeInHierarchy()) return;
    growthTask = startTask(WaterabsorbByPlant());
}

void ShelfPot::onEnable() {
    if (callonetime) runGrowth();
}

Task ShelfPot::WaterabsorbByPlant() {
    takePlantModel();
    // A restarted task drops the unfinished second, but the blend shapes keep what they have
    // already lost.
    RatioToGrowPlant = 0;
    GrowTime = 0;
    decreaseWaterOverTime = true;
    CheckForUpgrades();
    co_await NextFrame{};
    // A pot that is dry when its task starts (a restore after the water ran out) must try again
    // on the next pass, or it would never grow after its next watering.
    newBlendValue = true;
    WaterController();
    while (decreaseWaterOverTime) {
        if (blendShape(0) > 0 && RatioToGrowPlant != 0) {
            decreaseBlendValueTo = RatioToGrowPlant * 100;
            // One second of growth is spread over ten ticks: a ratio of 0.02 takes 2 off each
            // shape, 0.2 per tick. GrowTime adds up the ticks, and at 1 the step ends and the next
            // one is asked for.
            const float tick = decreaseBlendValueTo / 10;
            while (RatioToGrowPlant > 0) {
                for (int i = 0; i < 4; ++i) setBlendShape(i, blendShape(i) - tick);
                myBlendValue = blendShape(0);
                co_await StaticVariables::waitZeroOneSec;
                GrowTime += 0.1f;
                if (GrowTime >= 1) {
                    RatioToGrowPlant = 0;
                    GrowTime = 0;
                    newBlendValue = true;
                }
            }
        }
        if (newBlendValue) {
            // In a dry pot WaterController returns early and leaves the ratio at 0 and
            // newBlendValue set. Growth therefore pauses, and each pass asks again until there is
            // water.
            RatioToGrowPlant = 0;
            WaterController();
        }
        if (blendShape(0) <= 3) {
            // Set before becomeRipe, so runGrowth cannot start a second task for a plant that has
            // finished.
            growthEnded_ = true;
            becomeRipe();
            co_return;
        }
        co_await EndOfFrame{};
        co_await EndOfFrame{};
    }
    growthEnded_ = true;
}

void ShelfPot::becomeRipe() {
    // At stored level 0 with the tutorial unfinished, a plant with nutrient keeps its remaining
    // shape instead of being snapped to full growth.
    const bool nutrientPhase = storedLevel() == 0 && nutrientAdded && !tutorialComplete();
    if (nutrientPhase)
        time += 3;
    else
        setBlendShape(0, 0);
    myBlendValue = blendShape(0);
    if (BoxCollider* c = collider()) c->setEnabled(true);
    markRipe();
    ripened();
    // An empty pot sends update() into its dry branch, the only place that calls ripeHandOver. The
    // plant is marked ripe above, so the next update finds it ready.
    setWaterLevel(0);
    if (GameObject* bar = barOf(silder)) bar->setActive(false);
    pinponganim();
}

// Pays for one second of growth: advances the clocks, works out the rates and drains the water. A
// dry pot changes nothing, not even the clock.
void ShelfPot::WaterController() {
    if (water_ <= 0) return;
    time += 1;
    ++preparations_;
    growth::Modifiers m;
    m.speedBoost = speedBoost();
    m.co2 = CO2turnedOn;
    m.airConditioner = ACturnedOn;
    m.fan = FANturnedOn;
    // Stops counting once a nutrient is in, which fixes the moment from which secondsLeft applies
    // the boost.
    if (!(nutrientAdded && addedNutrientId >= 0)) timeBeforeBooster += 1;
    const growth::StepRates rates = growth::stepRates(growthMinutes(), requiredWaterings(), m);
    RatioToGrowPlant = rates.ratioToGrow;
    waterAbsorbPerSecond = rates.waterDrain;
    setWaterLevel(water_ - waterAbsorbPerSecond);
    setDisplayedWater(tempBar_ - waterAbsorbPerSecond);
    // Cleared only after water was spent; the growth loop sets it again when the second is over.
    newBlendValue = false;
}

// Applies `time1` seconds of growth in one go; a negative time counts as 0. With r = 0.01, c = 40
// and b = 4 the growth ratio is 0.1, so each shape drops by 10 and the water by 0.01 * 40 * 0.25 =
// 0.1.
void ShelfPot::QuicklyGrow(int time1) {
    RatioToGrowPlant = 0;
    const int b = requiredWaterings();
    const float boost = speedBoost();
    const float r = growth::baseRate(growthMinutes(), b) * boost;
    const float c = growth::catchUpSeconds(water_, growthMinutes(), b, boost,
                                           static_cast<float>(time1 < 0 ? 0 : time1));
    time += c;
    const float growthRatio = b > 0 ? r * c / static_cast<float>(b) : 0;
    // The call below may destroy this pot, so no member may be touched until the Ref has been
    // checked.
    const Ref<ShelfPot> self(this);
    WaterabsorbByPlantQuickly(growthRatio);
    if (!self || isDestroying()) return;  // used up: nothing left to drain
    setWaterLevel(water_ - r * c * 0.25f);
    setDisplayedWater(tempBar_ - r * c * 0.25f);
}

void ShelfPot::WaterabsorbByPlantQuickly(float growthRatio) {
    decreaseBlendValueTo = growthRatio * 100;
    for (int i = 0; i < 4; ++i) setBlendShape(i, blendShape(i) - decreaseBlendValueTo);
    myBlendValue = blendShape(0);
    RatioToGrowPlant = 0;
    decreaseWaterOverTime = true;
    if (blendShape(0) <= 3) {
        if (GameObject* bar = barOf(silder)) bar->setActive(false);
        markRipe();
        if (BoxCollider* c = collider()) c->setEnabled(true);
        ripened();
        setWaterLevel(0);
        pinponganim();
        // A pot that has already given all its harvests is removed here instead of growing again;
        // QuicklyGrow checks for this after the call.
        if (NumberOfTimePlantHarvest == PotGrowingSession) {
            engine().destroy(gameObject());
            return;
        }
    }
    if (water_ > 0)
        if (GameObject* bar = barOf(silder)) bar->setActive(true);
    startGrowth();
}

void ShelfPot::pinponganim() {
    GameObject* model = plantModel();
    if (!model) return;
    if (GlowingEffect* g = model->getComponentInChildren<GlowingEffect>(true))
        if (Renderer* r = model->getComponentInChildren<Renderer>(true);
            r && !g->Glowingeffect1.empty())
            r->material = g->Glowingeffect1;
    pinponganim1();
}

void ShelfPot::pinponganim1() {
    GameObject* model = plantModel();
    if (!model) return;
    // Two loops on one model would pull against each other, so the earlier one is ended first.
    if (bobTween_) tween::cancel(bobTween_);
    const Vec3 p = model->transform().localPosition();
    bobTween_ = tween::moveLocal(*model, p - Vec3(0, 0.03f, 0), 0.3f).setLoopPingPong().id();
}

LookAnswer ShelfPot::lookedAt() {
    LookAnswer answer;
    // During a pour the pot offers no button, and clearTaps is off so that looking at it does not
    // clear the taps already set.
    if (UIManager* ui = UIManager::Instance(); ui && grow::PourState::of(*ui).IsPouring) {
        answer.clearTaps = false;
        return answer;
    }
    answer.keepAsHit = true;
    answer.button = LookAnswer::Button::Shown;
    // Holding offers the nutrient only from the Planted stage on and only once. Until the tutorial
    // is complete, the pot also needs two bottles.
    if (ActionCount >= Planted && !nutrientAdded && (tutorialComplete() || bottleAddedinPot >= 2))
        answer.hold = [] {
            if (UIManager* u = UIManager::Instance()) grow::NutrientEvent(*u);
        };
    answer.tap = [] {
        if (UIManager* u = UIManager::Instance()) grow::ActOnLookedAtPot(*u);
    };
    if (!spriteofitem.empty()) answer.icon = GetSprite();
    return answer;
}

std::string ShelfPot::GetSprite() const {
    if (spriteofitem.empty()) return {};
    // Stages beyond the list keep the last sprite: with 3 sprites, an ActionCount of 4 shows the
    // third.
    const int i = std::max(0, static_cast<int>(ActionCount));
    return i < static_cast<int>(spriteofitem.size()) ? spriteofitem[static_cast<size_t>(i)]
                                                     : spriteofitem.back();
}

// The boost shortens only what was left when the nutrient went in. With 600 s in total, 100 s
// before the nutrient, a boost of 2 and 150 s on the clock: (600 - 100) / 2 - (150 - 100) = 200 s.
float ShelfPot::secondsLeft() const {
    const float total = growthMinutes() * 60.0f;
    float left = total - timeBeforeBooster;
    if (nutrientAdded && addedNutrientId >= 0) {
        const float boost = speedBoost();
        if (boost != 0) left /= boost;
    }
    return left - (time - timeBeforeBooster);
}

void ShelfPot::markRipe() {
    // update() may call this every frame. Accepting only Growing keeps a plant that was handed
    // over from becoming Ripe again.
    if (ripeness_ == Ripeness::Growing) ripeness_ = Ripeness::Ripe;
}

void ShelfPot::ripeHandOver() {
    if (inTutorial()) {
        grow::logEvent("Tutorial_Niutrient_Added");
        grow::setInstruction(6);
    }
    // Must leave Ripe here, or update() would repeat the hand-over each frame and sink the mount
    // by another 0.1 every time.
    ripeness_ = Ripeness::HandedOver;
    setActive(EmptySlider, false);
    if (GameObject* notice = EnoughWater.get())
        if (Text* t = notice->getComponentInChildren<Text>(true)) t->setEnabled(false);
    GameObject* model = plantModel();
    if (model)
        if (GameObject* marker = model->child(0)) marker->setActive(true);
    if (model)
        if (GameObject* mount = model->parent())
            mount->transform().setLocalPosition(mount->transform().localPosition() -
                                                Vec3(0, 0.1f, 0));
    grow::setHidePickUp(false);
}

void ShelfPot::update() {
    const bool sown = IdOfSeed >= 0;
    if (water_ <= 0) {
        setActive(PotWater, false);
        if (GameObject* bar = barOf(silder)) bar->setActive(false);
        if (!isPlantFullGrow() && sown && showSlider) {
            setActive(EmptySlider, true);
            setDisplayedWater(water_);
        }
        // Once the required bottles are in and used up, the plant is ripe whatever its shape says:
        // with 4 required, it ripens when the fourth runs dry. The shape is set to full growth to
        // match.
        if (sown && bottleAddedinPot >= requiredWaterings()) {
            if (sr) setBlendShape(0, 0);
            markRipe();
        }
        if (ripeness_ == Ripeness::Ripe) ripeHandOver();
    } else {
        if (sown) {
            w1 = secondsLeft();
            if (Text* t = TimeLeft.get()) {
                // Once a second at most the label reads differently: format it only then.
                const auto step = growth::timeLeftStep(w1);
                // A time without a step value is formatted on every update, since there is nothing
                // to compare.
                if (!step || step != timeLeftStep_) {
                    timeLeftText_ = growth::timeLeftLabel(w1);
                    timeLeftStep_ = step;
                }
                if (t->text != timeLeftText_) t->text = timeLeftText_;
            }
            setActive(PotWater, true);
        }
        if (GameObject* bar = barOf(silder)) bar->setActive(true);
        setActive(EmptySlider, false);
    }
}

// --- Harvest ----------------------------------------------------------------------------------

void ShelfPot::CutTree() {
    // Only a full-grown plant with no harvest under way gets through, so a second tap during the
    // flight does nothing.
    if (!isPlantFullGrow() || harvest_ != Harvest::None) return;
    harvest_ = Harvest::Cutting;
    GameController* gm = GameController::Instance();
    // The energy and the count are stored with the rest of the harvest at the cut: a kill on
    // the way to the pot leaves the ripe plant and nothing charged.
    grow::logEvent(fmt::formatTemplate("Total_Customer_Served{0}",
                                       kvStore().getInt(keys::plantsExtracted, 0) + 1));
    if (BoxCollider* c = collider()) c->setEnabled(false);
    // Locks the player, hides the button and flies the player to the pot's camera point.
    grow::flyToPot(*this);
    grow::setCastRay(false);
    grow::showPickUpButton(false);

    GameObject* body = gm ? gm->player.get() : nullptr;
    const Ref<GameObject> bodyRef(body);
    // Pot and player are passed as parameters because a coroutine keeps copies of those; captures
    // would die with this temporary lambda while the task still waits.
    Task arrive = [](ShelfPot* self, Ref<GameObject> who) -> Task {
        co_await NextFrame{};
        // A missing player counts as arrived, so the harvest cannot hang on it.
        WaitUntil arrived{[who] { return !who || !tween::isTweening(*who); }};
        co_await arrived;
        // FinishHarvestNow may have made the cut during the wait; the state check keeps it from
        // happening twice.
        if (self->harvest_ == Harvest::Cutting) self->TreeCutAnimPlay();
    }(this, bodyRef);
    startTask(std::move(arrive));
}

void ShelfPot::TreeCutAnimPlay() {
    if (harvest_ == Harvest::Removing || harvest_ == Harvest::Done) return;
    // Done holds while the harvest is recorded, so the early return below leaves a pot that cannot
    // be cut again. Removing is set only when the delayed removal is arranged.
    harvest_ = Harvest::Done;
    // Everything the harvest stores, with the room as it is once the cut plant is gone: one
    // commit. The energy, the count and the reputation, the grams and the statistics; the
    // removal of the plant later changes neither the store nor the shelf files.
    grow::RoomCommit commit(shelf ? shelf->myID : grow::RoomCommit::kAllShelves);
    GameController* gm = GameController::Instance();
    if (gm) gm->UpdateEnergy(-1);
    kvStore().setInt(keys::plantsExtracted, kvStore().getInt(keys::plantsExtracted, 0) + 1);
    const int s = IdOfSeed;
    if (!gm || s < 0 || s >= static_cast<int>(gm->BMItems1.size())) {
        log::error(log::line("grow room: harvest of a pot with no known strain (", s, ")"));
        return;
    }
    gm->SetRP(10);
    const int base = tableEntry(gm->WeedExtrectPlantWise, s, 0);
    // The light adds a fixed 2 grams: a base of 5 gives 7. DestroyPlant repeats this sum, so the
    // two must change together.
    const int grams = base + (LEDturnedOn ? 2 : 0);
    int& harvested = LevelProgress::of(*gm).totalWeedExtract;
    harvested += grams;
    gm->BMItems1[static_cast<size_t>(s)].UpdateMyPrefData(grams, false);
    kvStore().setInt(keys::totalWeedExtract, harvested);
    levelBarChanged();
    ++NumberOfTimePlantHarvest;

    // The light's extra grams do not lower the cost per gram; a yield of 0 records no cost.
    costPerGram = base > 0 ? TotalCostOnPlant / static_cast<float>(base) : 0.0f;
    if (!std::isfinite(costPerGram)) costPerGram = 0;
    std::vector<PlantExtractInfo>& cut = GrowTallies::of(*gm).TotalPlantCut;
    // Makes room up to this strain: with 2 entries and strain 3, the list grows to 4.
    if (cut.size() <= static_cast<size_t>(s)) cut.resize(static_cast<size_t>(s) + 1);
    cut[static_cast<size_t>(s)].UpdateAvrg(costPerGram, s, cut);

    ShelfEvent* place = shelf.get();
    // The count already includes this harvest. With PotGrowingSession at 3, the first two harvests
    // bring a replacement pot and the third frees the place.
    if (NumberOfTimePlantHarvest < PotGrowingSession) {
        if (place) {
            place->ShowPot(PotType, false, false);
            // If no new pot could be made, the place may still point at this one, which must not
            // be treated as its own replacement.
            if (ShelfPot* fresh = place->pot(); fresh && fresh != this) {
                // The cut plant is still standing for 1.1 s, so the new pot stays out of the ray's
                // reach; DestroyPlant enables it, except in the tutorial.
                if (BoxCollider* c = fresh->collider()) c->setEnabled(false);
                fresh->NumberOfTimePlantHarvest = NumberOfTimePlantHarvest;
                if (inTutorial()) {
                    if (BoxCollider* door = gm->ShopDoor.get()) door->setEnabled(true);
                    grow::showJoystick(true);
                    showHarvestSwipe(gm->TutorialSteps_.get());
                }
                fresh->wearPieces(NumberOfTimePlantHarvest);
            }
        }
    } else if (place) {
        // The delayed call outlives this pot, so it holds the place by Ref and uses nothing of the
        // pot.
        const Ref<ShelfEvent> placeRef(place);
        place->invoke("ShowPantingArea", 1.1f, [placeRef] {
            if (ShelfEvent* p = placeRef.get()) p->ShowPlantingArea();
        });
    }

    if (GameObject* scissors = gm->scissor.get()) {
        if (GameObject* model = plantModel()) {
            scissors->setParent(model, true);
            scissors->transform().setLocalPosition({0.158f, 0.109f, 0});
            scissors->transform().setLocalEulerAngles({0, model->transform().rotation().y, 0});
        }
        scissors->setActive(true);
    }

    harvest_ = Harvest::Removing;
    // The same 1.1 s as the freeing of the place, so the plant goes as the place opens.
    // FinishHarvestNow cancels the call by this name.
    invoke("DestroyPlant", 1.1f, [this] { DestroyPlant(); });

    // The loading cover only announces an interstitial that can show.
    const VeltrixAdManager* ads = VeltrixAdManager::Instance();
    if (StaticVariables::canSHowInterstitial && ads && ads->InterstitialAdLoadedStatus())
        if (UIManager* ui = UIManager::Instance()) grow::CallAdsLoadingOff(*ui);
}

void ShelfPot::AdDelay() {
    if (VeltrixAdManager* ads = VeltrixAdManager::Instance()) ads->ShowInterstitialAd();
    if (UIManager* ui = UIManager::Instance())
        if (GameObject* cover = ui->LoadingAd.get()) cover->setActive(false);
}

void ShelfPot::DestroyPlant() {
    // Removal happens once, and only after TreeCutAnimPlay has recorded the harvest.
    if (harvest_ != Harvest::Removing) return;
    GameController* gm = GameController::Instance();
    UIManager* ui = UIManager::Instance();
    const int s = IdOfSeed;
    const bool tutorial = inTutorial();
    if (tutorial && gm) {
        // The tutorial harvest rewrites the first strain's entries in the shared tables, so later
        // plants of that strain need 8 waterings and 4 minutes.
        if (!gm->totalRequiredBotle.empty()) gm->totalRequiredBotle[0] = 8;
        if (!gm->totalTimeForPlant.empty()) gm->totalTimeForPlant[0] = 4;
        grow::logEvent("Tutorial_Plant_Extracted");
        grow::setInstruction(7);
    }
    if (ShelfEvent* place = shelf.get())
        if (ShelfPot* fresh = place->pot(); fresh && fresh != this && !tutorial)
            if (BoxCollider* c = fresh->collider()) c->setEnabled(true);
    grow::setHidePickUp(false);
    if (gm) gm->ActivePlayer(1.5f, nullptr);
    grow::showJoystick(true);
    if (gm)
        if (GameObject* scissors = gm->scissor.get()) {
            // The scissors were hung on the plant model at the cut; they must be detached before
            // the pot is destroyed, or they would go with it.
            scissors->setParent(nullptr, true);
            scissors->setActive(false);
        }
    if (gm && ui && s >= 0 && s < static_cast<int>(gm->BMItems1.size())) {
        if (s < static_cast<int>(ui->WeedsPlusAnim.size()))
            if (GameObject* plus = ui->WeedsPlusAnim[static_cast<size_t>(s)].get()) {
                if (GameObject* button = ui->GamePlayCanvaseItems.PickUpButton.get())
                    plus->transform().setPosition(button->transform().position() -
                                                  Vec3(0, 0.1f, 0));
                plus->setActive(true);
            }
        const int grams = tableEntry(gm->WeedExtrectPlantWise, s, 0) + (LEDturnedOn ? 2 : 0);
        gm->BMItems1[static_cast<size_t>(s)].UpdateMyPrefData(grams, true);
    }
    grow::setCastRay(true);
    if (gm) gm->ActivePlayer(1.5f, nullptr);
    levelPlantHarvested();
    harvest_ = Harvest::Done;
    if (tutorial && gm) {
        if (BoxCollider* door = gm->ShopDoor.get()) door->setEnabled(true);
        if (ReferenceManager* rm = ReferenceManager::Instance())
            if (GameObject* steps = rm->fOOTstepShelfToDoor.get()) steps->setActive(true);
    }
    // Comes last, as the steps above still read the strain, the light and the shelf from this pot.
    engine().destroy(gameObject());
}

void ShelfPot::ShowPlantingArea() {
    if (ShelfEvent* place = shelf.get()) place->ShowPlantingArea();
}

void ShelfPot::FinishHarvestNow() {
    // Two separate tests, not an else: the cut moves the state on to Removing, and the second test
    // then finishes the removal in the same call. A cut that ends in Done needs no removal.
    if (harvest_ == Harvest::Cutting) TreeCutAnimPlay();
    if (harvest_ == Harvest::Removing) {
        cancelInvoke("DestroyPlant");
        DestroyPlant();
    }
}

void ShelfPot::onApplicationQuit() {
    // Carries out a harvest that is still waiting for the flight or the delay, so that quitting
    // does not lose it.
    FinishHarvestNow();
}

void ShelfPot::wearPieces(int count) {
    GameObject* shell = BrokenPot.get();
    ReferenceManager* rm = ReferenceManager::Instance();
    if (!shell || !rm || PotType < 0 || PotType >= static_cast<int>(rm->BrokenMaterial.size()))
        return;
    const std::string& worn = rm->BrokenMaterial[static_cast<size_t>(PotType)];
    // One piece of the shell turns worn per harvest: a count of 2 changes pieces 0 and 1. A
    // negative count changes none, and a count above the number of pieces stops at the last.
    const size_t n = count < 0 ? 0 : static_cast<size_t>(count);
    for (size_t i = 0; i < n && i < shell->children().size(); ++i)
        if (Renderer* r = shell->children()[i]->getComponent<Renderer>()) r->material = worn;
}

void ShelfPot::describe(Fields<ShelfPot>& f) {
    f.field("spriteofitem", &ShelfPot::spriteofitem)
        .field("seads", &ShelfPot::seads)
        .field("seedImage", &ShelfPot::seedImage)
        .field("WaterBottles", &ShelfPot::WaterBottles)
        .field("waterfinalPos", &ShelfPot::waterfinalPos)
        .field("silder", &ShelfPot::silder)
        .field("Tempbar", &ShelfPot::Tempbar)
        .field("EnoughWater", &ShelfPot::EnoughWater)
        .field("EmptySlider", &ShelfPot::EmptySlider)
        .field("PotWater", &ShelfPot::PotWater)
        .field("TimeLeft", &ShelfPot::TimeLeft)
        .field("Nutrient", &ShelfPot::Nutrient)
        .field("Nutrientobj", &ShelfPot::Nutrientobj)
        .field("nutrientlerptolocal", &ShelfPot::nutrientlerptolocal)
        .field("PotGrowingSession", &ShelfPot::PotGrowingSession)
        .field("BrokenPot", &ShelfPot::BrokenPot)
        .op("CutTree", &ShelfPot::CutTree)
        .op("AdDelay", &ShelfPot::AdDelay)
        .op("ShowPantingArea", &ShelfPot::ShowPlantingArea);
}

}  // namespace canopy
