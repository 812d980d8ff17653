#pragma once
// The HUD's flying-currency groups and count-up pop-ups (defined in ui/Seams.cpp).
namespace canopy {
class GameObject;
namespace ui {
// Starts the flying-currency group for `amount` (a gain when `addition`).
void startFlyIn(GameObject& group, int amount, bool addition);
// Lets the pop-up count up to `amount`.
void countUpOn(GameObject& popup, int amount);
}  // namespace ui
}  // namespace canopy
