#include "core/FlyIn.h"

#include "platform/game_object.h"

namespace canopy::ui {
void startFlyIn(GameObject& group, int /*amount*/, bool /*addition*/) { group.setActive(true); }
void countUpOn(GameObject& /*popup*/, int /*amount*/) {}
}  // namespace canopy::ui
