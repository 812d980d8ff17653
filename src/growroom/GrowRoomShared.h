#pragma once
// What the grow room asks of the rest of the game, in one place: the tutorial state, the
// interaction button and look ray, the joystick, tutorial texts, analytics and the market seam.
#include <string>

#include "core/Tutorial.h"

namespace canopy {

class GameObject;
class ShelfPot;

namespace grow {

// The look ray (LookRay.castRay).
void setCastRay(bool on);
// GameController.HidepickUpButton: true hides the interaction button whatever the ray sees.
void setHidePickUp(bool hide);
// Shows or hides the interaction button itself.
void showPickUpButton(bool show);
void showJoystick(bool show);
// While a pot or seed picker is open: the HUD's back button shows and the shop button rests.
void showHudBack(bool show);
void setShopButtonInteractable(bool on);
// The tutorial's instruction line: entry `index` of the tutorial texts, or a text of its own.
void setInstruction(int index);
void setInstructionText(const std::string& text);
void logEvent(const std::string& name);
// Plays one of the sound manager's effects by field name ("WaterSound", "AddingSeeds", ...).
void playSound(const std::string& which);
void stopSound(const std::string& which);
void hudButtonSound();

// Moves the player to the pot's camera point (locks the player meanwhile).
void flyToPot(ShelfPot& pot);
// The pot object named by `object`, or null.
ShelfPot* potOf(GameObject* object);

// Gives the pot's nutrient granules the colour of nutrient `nutrientId`'s particles. The colour
// goes into a material of that nutrient's own, not the granules' shared one, so feeding one pot
// leaves the granules of pots fed another nutrient as they were.
void colourGranules(ShelfPot& pot, int nutrientId);

// Shows the market on a tab (0 pots, 1 water, 2 nutrients, 3 seeds).
void openMarketTab(int tab);

// A new card from `templateName` as the last child of `parent`, at rest in it; null (and one log
// line) when the template is missing.
GameObject* makeCard(const std::string& templateName, GameObject& parent);

}  // namespace grow
}  // namespace canopy
