#pragma once
// The grow room's operations on the HUD: the pot action dispatcher, sowing, watering and
// nutrients. They work on the item panel and pour state the HUD (UIManager) holds for the scene.
#include <functional>

#include "platform/handle.h"
#include "platform/math.h"
#include "platform/task.h"

namespace canopy {
class GameObject;
class UIManager;
}  // namespace canopy

namespace canopy::grow {

// The interaction button's tap on a pot, and the pot action dispatcher.
void ActOnLookedAtPot(UIManager& hud);
void PotFunction(UIManager& hud, GameObject& hit);
// Card action of the item panel: sows, waters or feeds `seedinPot` by its stage.
void ThrowSeed(UIManager& hud, int id, int water, bool animationDelay);
Task ShowSeed(UIManager& hud, Ref<GameObject> _seedinPot, float time, int id, bool isMinusStock);
// Watering: the pour, the rise of the level, and the bottle put back.
void GiveWaterToPlant(UIManager& hud, int id, bool minusFromStock, int water, bool additionalWater);
void AddWater(UIManager& hud);
void DelayWater(UIManager& hud);
void offBottle(UIManager& hud);
GameObject* GetBottle(UIManager& hud);
Task waterReset(Ref<GameObject> x, Vec3 pos, Vec3 rotation, float time);
void ActivatePlayer(UIManager& hud, float delay, std::function<void()> x);
void DelayFpsUnlockAfterWater(UIManager& hud);
void callOnUpdate();
void OffEnoughWaterText(UIManager& hud);
// The growth-duration labels of the item panel.
void InitiatingGrowthSession(UIManager& hud);
Task CheckPlantIsGlowing(int x, Ref<GameObject> lookedAt);
// Nutrients: the choice opened on the pot, and one given.
void NutrientEvent(UIManager& hud);
void GiveNutrientToPlant(UIManager& hud, int id, bool minusFromStock);
Task offnutrientimage(float time, Ref<GameObject> Nutrient);
// The ad-loading overlay after a harvest; the interstitial is asked for 3 s later.
void CallAdsLoadingOff(UIManager& hud);

}  // namespace canopy::grow
