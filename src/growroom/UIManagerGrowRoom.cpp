// The HUD side of the grow room: the pot action dispatcher, sowing, watering and nutrients.
#include "growroom/UIManagerGrowRoom.h"

#include <algorithm>

#include "ads/VeltrixAdManager.h"
#include "core/GameController.h"
#include "core/GameHooks.h"
#include "core/GrowTallies.h"
#include "core/StaticVariables.h"
#include "core/StoredKeys.h"
#include "growroom/GlowingMaterialSetting.h"
#include "growroom/GrowRoomShared.h"
#include "growroom/GrowthMath.h"
#include "growroom/PourState.h"
#include "growroom/RoomCommit.h"
#include "growroom/RoomSelection.h"
#include "growroom/SeedTypes.h"
#include "growroom/ShelfEvent.h"
#include "growroom/ShelfPot.h"
#include "platform/engine.h"
#include "platform/kv_store.h"
#include "platform/log.h"
#include "platform/scene_file.h"
#include "platform/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/world/box_collider.h"
#include "platform/world/material.h"
#include "platform/world/particle_system.h"
#include "platform/world/renderer.h"
#include "ui/UIManager.h"

namespace canopy {

namespace {

// The nutrient panel shows all four nutrients, each unlocked.
constexpr int kNutrientCards = 4;

ShelfPot* potIn(const Ref<GameObject>& o) {
    return grow::potOf(o.get());
}

void showItemPanel(UIManager& ui, bool show) {
    if (GameObject* p = ui.GamePlayCanvaseItems.SeadUI.get()) p->setActive(show);
}

void showLastPanel() {
    showMarketLastPanel();
}

GameController* gm() {
    return GameController::Instance();
}

// The bottle part that pours: child 0 / child 0 of the bottle model.
GameObject* pourPart(GameObject* bottle) {
    // Null when either level is missing, which sends GiveWaterToPlant to its timed pour without a
    // bottle animation.
    GameObject* c = bottle ? bottle->child(0) : nullptr;
    return c ? c->child(0) : nullptr;
}

}  // namespace

// --- Dispatcher -------------------------------------------------------------------------------

void grow::ActOnLookedAtPot(UIManager& hud) {
    GameObject* hit = lookRayHit();
    if (hit && hit->compareTag("Pot")) PotFunction(hud, *hit);
}

// Runs the tapped pot's next action, chosen by ripeness first and by ActionCount after that.
// Ripeness has to come first because a pot can be ripe while its stage is still Planted, and it
// would then be offered water instead of being harvested.
void grow::PotFunction(UIManager& hud, GameObject& hit) {
    ShelfPot* pot = hit.getComponent<ShelfPot>();
    if (!pot) return;
    grow::showPickUpButton(false);
    // ThrowSeed, GiveWaterToPlant, DelayWater and NutrientEvent take their pot from this selection
    // and not from a parameter, so it must be set before a branch below runs.
    grow::PotSelection::of(hud).seedinPot = Ref<GameObject>(&hit);
    grow::PotSelection::of(hud).defaultTask = pot->defaultTask;
    grow::PotSelection::of(hud).growthTask = pot->growthTask;
    SeedTypes* panel = SeedTypes::Instance();
    // Falls back to the component on SeadUI. If that gives nothing either, the branches ask
    // Instance() once more after they have activated the panel.
    if (!panel)
        if (GameObject* p = hud.GamePlayCanvaseItems.SeadUI.get())
            panel = p->getComponent<SeedTypes>();
    bool allowAtEnd = false;

    if (pot->isPlantFullGrow()) {
        grow::flyToPot(*pot);
        pot->CutTree();
        grow::setHidePickUp(false);
    } else if (pot->ActionCount == ShelfPot::Empty && !pot->sr) {
        grow::flyToPot(*pot);
        showItemPanel(hud, true);
        if (!panel) panel = SeedTypes::Instance();
        if (panel) {
            panel->SeedAndWater(panel->seedSprites, SeedTypes::Seeds, &hit, seedsUnlocked());
            panel->actionNumber = SeedTypes::Seeds;
        }
    } else if (pot->ActionCount == ShelfPot::Planted) {
        showItemPanel(hud, true);
        if (!panel) panel = SeedTypes::Instance();
        GameController* g = gm();
        // The strain's entry in totalRequiredBotle, or the pot's own requiredWaterings() when
        // there is no controller or IdOfSeed lies outside the table, as its initial -1 does.
        const int required = g && pot->IdOfSeed >= 0 &&
                                     pot->IdOfSeed < static_cast<int>(g->totalRequiredBotle.size())
                                 ? g->totalRequiredBotle[static_cast<size_t>(pot->IdOfSeed)]
                                 : pot->requiredWaterings();
        // A counted watering needs both a bottle still owed and room in the pot. With 3 required
        // and 2 added, a level of 0.75 still passes, while 0.8 goes on to the nutrient and extra
        // water checks.
        if (pot->bottleAddedinPot < required && pot->waterLevel() <= 0.75f) {
            grow::flyToPot(*pot);
            grow::setCastRay(true);
            if (panel) panel->SeedAndWater(panel->WaterBottle, SeedTypes::Water, &hit, 1);
            allowAtEnd = true;
        } else if (tutorialComplete()) {
            // Nutrient comes before extra water: a plant without one gets the cards, and later
            // taps can top up the bar. The return skips the call below that would hide the panel
            // NutrientEvent has just shown.
            if (!pot->nutrientAdded) {
                pot->openNutrientChoice();
                NutrientEvent(hud);
                return;
            }
            if (pot->displayedWater() > 0.75f) {
                if (GameObject* notice = pot->EnoughWater.get()) {
                    notice->setActive(true);
                    // The timer holds a handle and looks the notice up again when it fires, since
                    // the object may be gone by then.
                    const Ref<GameObject> n(notice);
                    // Without the cancel, a second tap within the second would have its notice
                    // hidden early by the first tap's timer.
                    pot->cancelInvoke("OffEnoughWater");
                    pot->invoke("OffEnoughWater", 1.0f, [n] {
                        if (GameObject* o = n.get()) o->setActive(false);
                    });
                }
            } else {
                grow::setHidePickUp(false);
                pot->setDisplayedWater(pot->displayedWater() + 0.25f);
                grow::flyToPot(*pot);
                // The last argument marks the pour as extra, so DelayWater leaves waterLevel() and
                // bottleAddedinPot as they are.
                GiveWaterToPlant(hud, 0, true, 1, true);
            }
        }
        // Hides the panel on each planted path that gets this far; the nutrient path has returned
        // before it.
        showItemPanel(hud, false);
    }

    // Serves a pot that was already in ChoosingNutrient when tapped, for example after a choice
    // that failed for lack of stock.
    if (pot->ActionCount == ShelfPot::ChoosingNutrient && !pot->nutrientAdded) {
        showItemPanel(hud, true);
        grow::flyToPot(*pot);
        if (!panel) panel = SeedTypes::Instance();
        if (panel) {
            panel->SeedAndWater(panel->Nutrient, SeedTypes::Nutrients, &hit, kNutrientCards);
            panel->actionNumber = SeedTypes::Nutrients;
        }
    }
    if (allowAtEnd) grow::setHidePickUp(false);
}

// --- Sowing -----------------------------------------------------------------------------------

void grow::ThrowSeed(UIManager& hud, int id, int water, bool animationDelay) {
    ShelfPot* pot = potIn(grow::PotSelection::of(hud).seedinPot);
    if (!pot) return;
    // The id depends on the stage: a strain for an empty pot, a nutrient for ChoosingNutrient, and
    // unused by the watering. In the same way animationDelay is also the flag for taking the item
    // from stock, so passing false acts without using any up.
    if (pot->ActionCount == ShelfPot::Empty) {
        if (animationDelay) grow::hudButtonSound();
        grow::setHidePickUp(false);
        GameController* g = gm();
        if (g)
            if (GameObject* img = pot->seedImage.get()) {
                // An id outside the tables keeps the picture and colour that are already set.
                if (Image* pic = img->getComponent<Image>();
                    pic && id >= 0 && id < static_cast<int>(g->BudImages.size()))
                    pic->sprite = g->BudImages[static_cast<size_t>(id)];
                if (GameObject* c0 = img->child(0))
                    if (ParticleSystem* ps = c0->getComponent<ParticleSystem>();
                        ps && id >= 0 && id < static_cast<int>(g->BudColors.size()))
                        ps->startColor = g->BudColors[static_cast<size_t>(id)];
            }
        // Clears the other seed cards; ShowSeed highlights the chosen one when it takes from stock
        // or finds none.
        for (int i = 0; i < 6; ++i)
            if (i != id) highlightMarketCard(MarketItem::Seed, i, false);
        // The 3.5 s is how long the seed effect stays up. Without the animation ShowSeed finishes
        // before it reaches its wait.
        hud.startTask(ShowSeed(hud, grow::PotSelection::of(hud).seedinPot,
                               animationDelay ? 3.5f : 0.0f, id, animationDelay));
    } else if (pot->ActionCount == ShelfPot::Planted) {
        showItemPanel(hud, false);
        GiveWaterToPlant(hud, id, animationDelay, water, false);
    } else if (pot->ActionCount == ShelfPot::ChoosingNutrient) {
        GiveNutrientToPlant(hud, id, animationDelay);
    }
}

namespace {

// Instantiates strain `id`'s plant on its mount of `pot`; null when the scene lacks it.
GameObject* growModel(ShelfPot& pot, int id, bool fullSize) {
    GameController* g = GameController::Instance();
    if (!g || id < 0 || id >= static_cast<int>(pot.seads.size())) return nullptr;
    GameObject* mount = pot.seads[static_cast<size_t>(id)].get();
    if (!mount) return nullptr;
    mount->setActive(true);
    if (id >= static_cast<int>(g->Plants.size())) return nullptr;
    SceneFiles* files = sceneFiles();
    GameObject* model =
        files ? files->instantiate(g->Plants[static_cast<size_t>(id)], mount) : nullptr;
    // A failed instantiation is logged and leaves the pot without a new model; callers ignore the
    // null and carry on.
    if (!model) {
        log::error(
            log::line("grow room: no plant template \"", g->Plants[static_cast<size_t>(id)], "\""));
        return nullptr;
    }
    model->setActive(true);
    model->transform().setLocalPosition({0, 0, 0});
    model->transform().setRotation(mount->transform().rotation());
    model->transform().setLocalScale(mount->transform().localScale());
    // The model is attached before its shapes are set, so that the 100 goes to this plant. 100 is
    // also the value the pot's own shapes start with. A sowing without stock passes false and
    // skips the reset.
    pot.attachPlant(*model);
    if (fullSize) pot.setAllBlendShapes(100);
    return model;
}

}  // namespace

// Sows in two halves around a wait. The stock and the pot's fields change before it, and the model
// appears after it, when the seed effect ends. With isMinusStock false the plant is placed at
// once, with no stock check, sound or commit.
Task grow::ShowSeed(UIManager& hud, Ref<GameObject> _seedinPot, float time, int id,
                    bool isMinusStock) {
    ShelfPot* pot = grow::potOf(_seedinPot.get());
    GameController* g = gm();
    if (!pot || !g || id < 0 || id >= static_cast<int>(g->BMItems1.size())) co_return;
    LoadedItems& strain = g->BMItems1[static_cast<size_t>(id)];

    if (!isMinusStock) {
        ++strain.TotalTreeInGame;
        grow::showJoystick(true);
        if (GameObject* img = pot->seedImage.get()) img->setActive(false);
        growModel(*pot, id, false);
        pot->showSlider = true;
        pot->IdOfSeed = id;
        pot->sown();
        co_return;
    }

    const std::string key = keyWithNumber(keys::TotalSeadsPrefix, id);
    const int stock = kvStore().getInt(key, 0);
    // The pot's stage has not been touched yet, so it stays Empty and can be tapped again after a
    // visit to the market.
    if (stock <= 0) {
        grow::showPickUpButton(false);
        showLastPanel();
        highlightMarketCard(MarketItem::Seed, id, true);
        grow::openMarketTab(3);
        if (id == 3) scrollMarketTo(0.38f);
        co_return;
    }
    const bool tutorial = inTutorial();
    if (tutorial) setGlowOnChildren(pot->BrokenPot.get(), false);
    showItemPanel(hud, false);
    grow::playSound("AddingSeeds");
    g->ActivePlayer1();
    if (tutorial) {
        grow::logEvent("Tutorial_Seed_Purchased");
        grow::setInstruction(4);
    }
    ++strain.TotalTreeInGame;
    grow::setCastRay(false);
    {
        // The seed leaves the stock and is in the pot in one commit.
        grow::RoomCommit commit(pot->shelf ? pot->shelf->myID : grow::RoomCommit::kAllShelves);
        // The surrounding block ends the commit's lifetime before the wait, so the stock write and
        // the pot's changes must both stay inside it. A stock of 1 is stored as 0, and the next
        // sowing then leads to the market.
        kvStore().setInt(key, stock - 1);
        pot->sown();
        pot->IdOfSeed = id;
        pot->CheckForUpgrades();
        // Starts the plant's running cost with the seed's price; a pour later adds 1 and a
        // nutrient adds its own price.
        pot->TotalCostOnPlant += static_cast<float>(marketPrice(MarketItem::Seed, id));
    }
    if (!g->SeedMat.empty()) Material::get(g->SeedMat).setColor("_Color", strain.SeedColor);
    // IsPouring also covers the seed effect, not just water, and is cleared after the wait.
    PourState::of(hud).IsPouring = true;
    if (GameObject* img = pot->seedImage.get()) img->setActive(true);
    highlightMarketCard(MarketItem::Seed, id, true);
    g->ActivePlayer1();

    co_await WaitForSeconds{time};

    // The pot may have been destroyed during the wait, so the old pointer is not reused. Sound,
    // look ray and IsPouring are reset before the null check; otherwise a vanished pot would leave
    // them stuck in their sowing state.
    pot = grow::potOf(_seedinPot.get());
    grow::stopSound("AddingSeeds");
    grow::setCastRay(true);
    PourState::of(hud).IsPouring = false;
    if (!pot) co_return;
    pot->showSlider = true;
    if (inTutorial()) setGlowOnChildren(pot->BrokenPot.get(), true);
    if (GameObject* img = pot->seedImage.get()) img->setActive(false);
    growModel(*pot, id, true);
    pot->sown();
    grow::showJoystick(true);
    if (GameController* gg = gm()) {
        int& sown = GrowTallies::of(*gg).TotalSeedPlaced;
        sown += 1;
        // The tally cycles through 1, 2, 0: a third seed makes it 3, which wraps to 0 before it is
        // stored.
        if (sown > 2) sown = 0;
        kvStore().setInt(keys::TotalSeedPlaced, sown);
    }
}

// --- Watering ---------------------------------------------------------------------------------

GameObject* grow::GetBottle(UIManager& hud) {
    // This is the nested part that pours, not the bottle's root object, and it is null when the
    // last pour had no model.
    return PourState::of(hud)._bottle.get();
}

// Starts a pour on the selected pot and leaves the rest to timers. The 0.2 s bottle move is
// followed by AddWater's 1 s delay, so DelayWater adds the water at about 1.2 s, and offBottle
// clears up at 1.3 s. A change to one of these times must keep that order.
void grow::GiveWaterToPlant(UIManager& hud, int, bool minusFromStock, int, bool additionalWater) {
    ShelfPot* pot = potIn(grow::PotSelection::of(hud).seedinPot);
    if (!pot) return;
    // Kept in the shared pour state because DelayWater needs it long after this call has returned.
    PourState::of(hud).extrawater = additionalWater;
    if (minusFromStock && StaticVariables::TotalWaterAmount() <= 0) {
        grow::showPickUpButton(false);
        grow::setCastRay(true);
        // The tap flew the player to the pot and locked the view for the pour; with no pour to
        // unlock it, and no picker left open to go back from, the player gets it back now.
        if (GameController* g = gm()) g->ActivePlayer1();
        showLastPanel();
        grow::openMarketTab(1);
        return;
    }
    pot->TotalCostOnPlant += 1;
    const bool tutorial = inTutorial();
    if (tutorial) setGlowOnChildren(pot->BrokenPot.get(), false);
    grow::playSound("WaterSound");
    showItemPanel(hud, false);
    if (tutorial) {
        ++PourState::of(hud).waterinTut;
        // Tested for equality, so the step to instruction 5 happens at the second tutorial pour
        // and is not repeated by later ones.
        if (PourState::of(hud).waterinTut == 2) {
            grow::logEvent("Tutorial_Water_Added");
            grow::setInstruction(5);
            if (GameObject* t = hud.TapObject.get()) t->setActive(true);
            if (GameObject* s = hud.secondObject.get()) s->setActive(false);
        }
    }
    grow::setCastRay(false);
    PourState::of(hud).IsPouring = true;
    const int kind = StaticVariables::AvailableWaterStock();
    // Remembered for DelayWater, which needs the kind for the rise. Asking the stock again then
    // could give another kind, because this pour may have used up the current one.
    pot->CurrentBottle = kind;
    GameObject* bottle = kind >= 0 && kind < static_cast<int>(pot->WaterBottles.size())
                             ? pot->WaterBottles[static_cast<size_t>(kind)].get()
                             : nullptr;
    PourState::of(hud)._bottle = Ref<GameObject>(pourPart(bottle));
    if (bottle) {
        bottle->setActive(true);
        if (GameObject* c0 = bottle->child(0)) c0->setActive(true);
    }
    if (Image* level = pot->silder.get()) level->gameObject().setActive(true);

    hud.invoke("callOnUpdate", 0.1f, [] { callOnUpdate(); });
    if (GameObject* part = PourState::of(hud)._bottle.get()) {
        // The resting pose is read before the tweens start. offBottle restores position and
        // rotation from it, and a later reading would leave the bottle hanging at the pot.
        PourState::of(hud).localPos = part->transform().localPosition();
        PourState::of(hud).rotation = part->transform().localEulerAngles();
        PourState::of(hud).scaleVec = part->transform().localScale();
        if (GameObject* target = pot->waterfinalPos.get()) {
            tween::move(*part, target->transform().position(), 0.2f);
            tween::rotateLocal(*part, target->transform().localEulerAngles(), 0.2f);
        }
        // The scale tween carries the completion because it runs even without waterfinalPos, when
        // the move and the rotation are skipped.
        tween::scale(*part, {1, 1, 1}, 0.2f).setOnComplete([&hud] { AddWater(hud); });
    } else {
        // No bottle model to animate: the pour keeps its timing.
        hud.invoke("AddWater", 0.2f, [&hud] { AddWater(hud); });
    }
    ActivatePlayer(hud, 1.3f, [&hud] { offBottle(hud); });
    if (minusFromStock) {
        const float stock = StaticVariables::GetWaterStock(kind);
        // Takes no more than is left: with 0.4 in stock and a bottle of 1, 0.4 is removed and the
        // stock ends at 0 instead of below it.
        StaticVariables::AddRemoveWater(kind, -std::min(stock, growth::bottleLitres(kind)));
    }
}

void grow::AddWater(UIManager& hud) {
    hud.invoke("DelayWater", 1.0f, [&hud] { DelayWater(hud); });
}

void grow::DelayWater(UIManager& hud) {
    // The pot is read from the selection again, so the selection must not change between the tap
    // and this moment.
    ShelfPot* pot = potIn(grow::PotSelection::of(hud).seedinPot);
    if (!pot) return;
    // The water is in the pot: its shelf is committed (the bottle left the stock at the tap,
    // 1.2 s before, as the pour's timeline has it).
    grow::RoomCommit commit(pot->shelf ? pot->shelf->myID : grow::RoomCommit::kAllShelves);
    if (inTutorial()) setGlowOnChildren(pot->BrokenPot.get(), true);
    grow::setHidePickUp(false);
    grow::stopSound("WaterSound");
    PourState::of(hud).increaseAmount = growth::bottleRise(pot->CurrentBottle, !tutorialComplete());
    // Extra water raises the displayed bar alone. The setter keeps the level within 0..1, so 0.9
    // with a rise of 0.2 ends at 1.
    if (!PourState::of(hud).extrawater)
        pot->setWaterLevel(pot->waterLevel() + PourState::of(hud).increaseAmount);
    pot->setDisplayedWater(pot->displayedWater() + PourState::of(hud).increaseAmount);
    if (Image* level = pot->silder.get())
        if (GameObject* bar = level->gameObject().parent()) bar->setActive(true);
    // An extra pour ends here: it does not start growth and is not counted towards the required
    // bottles.
    if (PourState::of(hud).extrawater) return;
    hud.startTask(CheckPlantIsGlowing(0, grow::PotSelection::of(hud).seedinPot));
    pot->bottleAddedinPot += 1;
}

// Follows up a counted watering. A growth task that is already running just has
// decreaseWaterOverTime cleared, and startGrowth() leaves a running or finished task alone, so
// this can be called after every bottle.
Task grow::CheckPlantIsGlowing(int, Ref<GameObject> lookedAt) {
    if (ShelfPot* pot = grow::potOf(lookedAt.get())) {
        if (pot->growthTask.running()) pot->decreaseWaterOverTime = false;
        if (pot->defaultTask.running()) pot->stopTask(pot->defaultTask);
        pot->startGrowth();
    }
    co_await NextFrame{};
}

void grow::offBottle(UIManager& hud) {
    // With no bottle part the pose steps are skipped, but the flags and controls below are still
    // reset.
    if (GameObject* part = PourState::of(hud)._bottle.get()) {
        part->transform().setLocalPosition(PourState::of(hud).localPos);
        part->transform().setLocalEulerAngles(PourState::of(hud).rotation);
        hud.startTask(waterReset(PourState::of(hud)._bottle, PourState::of(hud).localPos,
                                 PourState::of(hud).rotation, 0));
        // The part's parent is child 0 of the bottle model and not its root, which is why
        // GiveWaterToPlant switches child 0 on again for each pour.
        if (GameObject* bottle = part->parent()) bottle->setActive(false);
    }
    PourState::of(hud).IsPouring = false;
    grow::setHidePickUp(false);
    grow::showJoystick(true);
    grow::setCastRay(true);
}

Task grow::waterReset(Ref<GameObject> x, Vec3, Vec3, float time) {
    co_await WaitForSeconds{time};
    // The pour's tween left the part at (1, 1, 1); this gives it the fixed resting scale again.
    if (GameObject* part = x.get()) part->transform().setLocalScale({1, 3, 1});
}

// There is one slot and one timer. A second call before the delay is over replaces the stored
// action and restarts the wait, and the earlier action is dropped without being run.
void grow::ActivatePlayer(UIManager& hud, float delay, std::function<void()> x) {
    PourState::of(hud).ActionAfterWater = std::move(x);
    hud.cancelInvoke("DelayFpsUnlockAfterWater");
    hud.invoke("DelayFpsUnlockAfterWater", delay, [&hud] { DelayFpsUnlockAfterWater(hud); });
}

void grow::DelayFpsUnlockAfterWater(UIManager& hud) {
    if (GameController* g = gm()) g->FpsUnlockDelay();
    // The slot is emptied before the action runs, so the action runs once and may itself call
    // ActivatePlayer without having its new entry wiped.
    if (auto action = std::exchange(PourState::of(hud).ActionAfterWater, nullptr)) action();
}

void grow::callOnUpdate() {
    grow::showPickUpButton(false);
}

void grow::OffEnoughWaterText(UIManager& hud) {
    if (ShelfPot* pot = potIn(grow::PotSelection::of(hud).seedinPot))
        if (GameObject* n = pot->EnoughWater.get()) n->setActive(false);
}

void grow::InitiatingGrowthSession(UIManager& hud) {
    GameController* g = gm();
    if (!g) return;
    // Stops at the shorter of the two lists, so surplus labels keep their text.
    for (size_t i = 0; i < hud.seedGrowthDuration.size() && i < g->totalTimeForPlant.size(); ++i)
        if (Text* t = hud.seedGrowthDuration[i].get())
            t->text = growth::durationLabel(g->totalTimeForPlant[i]);
}

// --- Nutrients --------------------------------------------------------------------------------

void grow::NutrientEvent(UIManager& hud) {
    // Sets the stage itself, although PotFunction has done so already, so it also works when
    // called from elsewhere. A pot that has had its nutrient is left alone.
    ShelfPot* pot = potIn(grow::PotSelection::of(hud).seedinPot);
    if (!pot || pot->nutrientAdded) return;
    if (inTutorial()) {
        grow::setInstructionText("Add booster to increase growth of plant");
        if (GameObject* t = hud.TapObject.get()) t->setActive(false);
    }
    showItemPanel(hud, true);
    pot->openNutrientChoice();
    SeedTypes* panel = SeedTypes::Instance();
    if (panel) panel->actionNumber = SeedTypes::Nutrients;
    grow::flyToPot(*pot);
    if (panel) {
        panel->SeedAndWater(panel->Nutrient, SeedTypes::Nutrients, &pot->gameObject(),
                            kNutrientCards);
        rectTransformOf(panel->gameObject()).setWidth(850);
    }
}

// Gives the selected pot its single nutrient: checks, stock, cost, flags, then the picture and
// sound, which offnutrientimage ends. The highlights on the other cards are cleared even when the
// checks then refuse the nutrient.
void grow::GiveNutrientToPlant(UIManager& hud, int id, bool minusFromStock) {
    ShelfPot* pot = potIn(grow::PotSelection::of(hud).seedinPot);
    for (int i = 0; i < 4; ++i)
        if (i != id) highlightMarketCard(MarketItem::Nutrient, i, false);
    // One nutrient per plant, and only on a planted pot that is still there.
    if (!pot || pot->nutrientAdded || pot->IdOfSeed < 0 || pot->isPlantFullGrow()) return;
    const std::string key = keyWithNumber(keys::TotalNiutrientsPrefix, id);
    const int stock = kvStore().getInt(key, 0);
    // The stage is left as it was, so a pot in ChoosingNutrient shows its cards again at the next
    // tap.
    if (minusFromStock && stock < 1) {
        grow::showPickUpButton(false);
        grow::setCastRay(true);
        grow::showJoystick(true);
        showLastPanel();
        highlightMarketCard(MarketItem::Nutrient, id, true);
        grow::openMarketTab(2);
        if (id == 3) scrollMarketTo(0.9f);
        return;
    }
    // The nutrient leaves the stock and is in the plant in one commit.
    grow::RoomCommit commit(pot->shelf ? pot->shelf->myID : grow::RoomCommit::kAllShelves);
    pot->TotalCostOnPlant += static_cast<float>(marketPrice(MarketItem::Nutrient, id));
    const bool tutorial = inTutorial();
    if (tutorial) {
        setGlowOnChildren(pot->BrokenPot.get(), false);
        // The collider is the look ray's target, so the pot cannot be aimed at while it is off.
        if (BoxCollider* c = pot->collider()) c->setEnabled(false);
    }
    showItemPanel(hud, false);
    if (tutorial) {
        // Shortens strain 0 in the controller's shared table, not just for this pot. The pot's
        // clocks are zeroed along with it, so that the short time counts from this nutrient.
        if (GameController* g = gm(); g && !g->totalTimeForPlant.empty())
            g->totalTimeForPlant[0] = 0.26f;
        pot->time = 0;
        pot->timeBeforeBooster = 0;
    }
    pot->nutrientAdded = true;
    pot->addedNutrientId = id;
    GameObject* item = id >= 0 && id < static_cast<int>(pot->Nutrient.size())
                           ? pot->Nutrient[static_cast<size_t>(id)].get()
                           : nullptr;
    if (item) {
        item->setActive(true);
        if (Image* pic = item->getComponent<Image>()) {
            RectTransform& rt = rectTransformOf(pic->gameObject());
            const Vec2 size = rt.sizeDelta;
            // Scales the picture to a height of 120 and keeps its proportions: 200 by 100 becomes
            // 240 by 120. A height of 0 is skipped, as it would divide by zero.
            if (size.y > 0) rt.sizeDelta = {size.x * 120.0f / size.y, 120.0f};
        }
    }
    // Back to Planted, so that the next tap is handled as watering again.
    pot->nutrientGiven();
    if (GameController* g = gm()) g->ActivePlayer1();
    // Started even when there is no picture, because this task also stops the sound and gives back
    // the look ray and the joystick.
    hud.startTask(offnutrientimage(1.5f, Ref<GameObject>(item)));
    // The check above has ensured a stock of at least 1 here, so the result cannot be negative.
    if (minusFromStock) kvStore().setInt(key, stock - 1);
    grow::playSound("BoosterSound");
    if (GameObject* granules = pot->Nutrientobj.get()) {
        tween::scale(*granules, pot->nutrientlerptolocal, 1.0f);
        grow::colourGranules(*pot, id);
    }
}

Task grow::offnutrientimage(float time, Ref<GameObject> Nutrient) {
    co_await WaitForSeconds{time};
    if (GameObject* item = Nutrient.get()) item->setActive(false);
    grow::stopSound("BoosterSound");
    grow::setCastRay(true);
    grow::showJoystick(true);
    if (inTutorial()) grow::setInstructionText("Waiting...");
}

// --- Harvest overlay --------------------------------------------------------------------------

void grow::CallAdsLoadingOff(UIManager& hud) {
    if (GameObject* overlay = hud.LoadingAd.get()) overlay->setActive(true);
    // The cover stays up for 3 s and is then removed in the same callback that asks for the ad, so
    // it goes away even without an ad manager.
    hud.invoke("AdsLoadingOff", 3.0f, [&hud] {
        if (VeltrixAdManager* ads = VeltrixAdManager::Instance()) ads->ShowInterstitialAd();
        if (GameObject* overlay = hud.LoadingAd.get()) overlay->setActive(false);
    });
}

}  // namespace canopy
