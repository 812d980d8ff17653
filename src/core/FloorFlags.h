#pragma once
// Two flags of the play floor that several folders share for one scene: the shop's main door is
// open (the door sets it, the customer schedule lets nobody in while it is shut, the tutorial's
// first sale clears it), and the interaction button is held hidden whatever the look-ray meets
// (the grow room's panels and the HUD's hide component set it, the look-ray reads it). Kept
// beside the scene's game controller, so both start cleared with each scene.
namespace canopy {

class GameController;

struct FloorFlags {
    bool IsShopDoorOpen = false;
    bool HidepickUpButton = false;

    static FloorFlags& of(const GameController& gm);
    // The current scene's flags; null without a game controller.
    static FloorFlags* current();
};

}  // namespace canopy
