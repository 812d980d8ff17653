/*
 * Gathers the folders' registration and hook functions behind two calls that keep no state of
 * their own. GameHost::start makes both before it loads the first scene.
 */
#include "game/game_composition.h"

#include "ads/AdsComponents.h"
#include "core/CoreComponents.h"
#include "growroom/GrowroomComponents.h"
#include "market/MarketComponents.h"
#include "player/PlayerComponents.h"
#include "progression/ProgressionComponents.h"
#include "services/ServicesComponents.h"
#include "shop/ShopComponents.h"
#include "ui/UiComponents.h"

namespace canopy {

// Platform components are not included: GameHost::start registers those in the same registry just
// before.
void registerGameComponents(ComponentRegistry& registry) {
    registerCoreComponents(registry);
    registerShopComponents(registry);
    registerGrowroomComponents(registry);
    registerMarketComponents(registry);
    registerPlayerComponents(registry);
    registerProgressionComponents(registry);
    registerUiGameComponents(registry);
    registerAdsComponents(registry);
    registerServicesComponents(registry);
}

// The advertising answers and front-end hooks are installed separately, later in GameHost::start.
void installGameHooks(Engine& engine) {
    services::installHooks(engine);
    ads::installHooks(engine);
    ui::installHooks(engine);
    grow::installHooks(engine);
    shop::installHooks(engine);
    market::installHooks(engine);
    player::installHooks(engine);
    progression::installHooks(engine);
}

}  // namespace canopy
