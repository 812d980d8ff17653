#pragma once
// Starting the HUD's flying-currency groups and count-up pop-ups from code.
namespace canopy {
class GameObject;
namespace ui {
// Lets the group's counter count `amount`, marks it a gain or a payment, and shows the group.
void playFlyInGroup(GameObject& group, int amount, bool addition);
// Lets the pop-up's counter count `amount` (the caller shows it).
void setCountUp(GameObject& popup, int amount);
}  // namespace ui
}  // namespace canopy
