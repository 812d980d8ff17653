// The player's answers to what the folders below ask of it: the body the look-ray is on, the
// look-ray itself and what it meets.
#include <utility>

#include "core/GameHooks.h"
#include "platform/engine.h"
#include "player/LookRay.h"
#include "player/PlayerComponents.h"

namespace canopy::player {

void installHooks(Engine& engine) {
    PlayerHooks hooks;
    hooks.lookRayBody = []() -> GameObject* {
        LookRay* ray = LookRay::Instance();
        return ray ? &ray->gameObject() : nullptr;
    };
    hooks.setLookRayOn = [](bool on) {
        if (LookRay* ray = LookRay::Instance()) ray->castRay = on;
    };
    hooks.lookedAt = []() -> GameObject* {
        LookRay* ray = LookRay::Instance();
        return ray ? ray->hitObject.get() : nullptr;
    };
    installPlayerHooks(engine, std::move(hooks));
}

}  // namespace canopy::player
