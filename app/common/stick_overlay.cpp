/*
 * Draws a translucent disc, its outline and a smaller handle disc at the positions TouchRouter
 * reports, and nothing when the joystick has an Image or no pointer drives it.
 */
#include "common/stick_overlay.h"

#include "platform/game_object.h"
#include "platform/ui/image.h"
#include "platform/world/joystick.h"

namespace canopy {

void drawStickOverlay(ImDrawList& list, Engine& engine, const TouchRouter& touch,
                      float pointsPerPixel, float screenHeight) {
    const float k = pointsPerPixel;
    const float h = screenHeight;
    Vec2 centre, handle;
    Joystick* stick = engine.findObjectOfType<Joystick>();
    const bool drawn = stick && stick->gameObject().getComponent<Image>();
    if (drawn || !touch.joystickTouch(centre, handle)) return;
    const float radius = stick ? stick->radius : 100.0f;
    // Touch points count y from the bottom and the draw list from the top, hence h - y before
    // scaling. With h = 800 and k = 0.5, a centre at (100, 200) is drawn at (50, 300).
    list.AddCircleFilled({centre.x * k, (h - centre.y) * k}, radius * k,
                         IM_COL32(255, 255, 255, 40), 40);
    list.AddCircle({centre.x * k, (h - centre.y) * k}, radius * k, IM_COL32(255, 255, 255, 120), 40,
                   3);
    list.AddCircleFilled({handle.x * k, (h - handle.y) * k}, radius * 0.42f * k,
                         IM_COL32(255, 255, 255, 150), 32);
}

}  // namespace canopy
