#include "growroom/PourState.h"

#include "platform/state_beside.h"
#include "ui/UIManager.h"

namespace canopy::grow {

namespace {
const StateBeside<PourState> pourStates;
}  // namespace

PourState& PourState::of(const UIManager& hud) {
    return pourStates.of(hud);
}

}  // namespace canopy::grow
