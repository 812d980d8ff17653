#pragma once
// The on-screen joystick under a thumb (or the mouse) while a pointer drags it, for scenes whose
// joystick has no picture of its own on the HUD.
#include <imgui.h>

#include "common/touch_router.h"
#include "platform/engine.h"

namespace canopy {

// `pointsPerPixel` maps screen pixels to the list's coordinates; `screenHeight` in pixels.
void drawStickOverlay(ImDrawList& list, Engine& engine, const TouchRouter& touch,
                      float pointsPerPixel, float screenHeight);

}  // namespace canopy
