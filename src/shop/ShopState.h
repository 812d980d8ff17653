#pragma once
// Small reads of the game state that every part of the shop floor asks for.
#include <string>

#include "core/GameHooks.h"
#include "core/StoredKeys.h"
#include "core/Tutorial.h"
#include "platform/kv_store.h"

namespace canopy {
class GameObject;
}

namespace canopy::shop {

// The level as the level manager holds it (the stored level when there is no manager).
inline int currentLevel() {
    return canopy::currentLevel();
}

// The first customer under `customersParent` that is being served or waiting decides: true for
// one waiting for its order.
bool customerWaitingIn(GameObject* customersParent);

// Analytics events of the shop floor.
void logEvent(const std::string& name);
// "…Level_{0}…" filled with the level number the HUD shows.
void logLevelEvent(const std::string& pattern);

}  // namespace canopy::shop

namespace canopy::shop {
// The first confirmed sale of the tutorial; the tutorial flow completes itself from here.
void tutorialSaleConfirmed();
}  // namespace canopy::shop
