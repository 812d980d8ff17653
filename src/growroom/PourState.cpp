/*
 * Fetches the pour state kept beside the HUD it is given.
 */
#include "growroom/PourState.h"

#include "platform/state_beside.h"
#include "ui/UIManager.h"

namespace canopy::grow {

PourState& PourState::of(const UIManager& hud) {
    return stateBeside<PourState>(hud);
}

}  // namespace canopy::grow
