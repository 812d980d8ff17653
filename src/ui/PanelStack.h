#pragma once
// Esc as desktop players expect it: it dismisses the topmost open panel through the panel's own
// button (so everything its close does still happens), and with no panel open it brings up the
// pause panel. A panel is a screen object whose "Window" holds a "Close" button (or "Resume" on
// the pause panel, "OK" on the sale popups); the topmost is the one drawn last: the highest
// canvas sorting order, then the latest in hierarchy order.
#include "platform/front_end.h"

namespace canopy {

class Button;
class Engine;

namespace ui {

// The dismiss button of the topmost open panel, or null when no panel is open.
Button* topmostPanelDismiss(Engine& engine);

// A panel covers the view: the customers' names, order bubbles and patience bars are not drawn.
bool worldLabelsHidden(Engine& engine);

using frontend::EscapeResult;
// Closes the topmost panel, else the level goals, or else opens the gameplay scene's pause panel
// (its HUD button), which is drawn above every other panel of the HUD. Over
// a full-screen ad it closes the ad where the ad allows it, and otherwise does nothing.
EscapeResult handleEscape(Engine& engine);

}  // namespace ui
}  // namespace canopy
