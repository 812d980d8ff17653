/*
 * Ties component names used in scene files to the C++ classes that implement them, so that loading
 * a scene can create grow room components by name.
 */
#include "growroom/GrowroomComponents.h"

#include "growroom/GlowingEffect.h"
#include "growroom/GlowingMaterialSetting.h"
#include "growroom/GrowRoomStore.h"
#include "growroom/ItemCard.h"
#include "growroom/OnTriggerHandle.h"
#include "growroom/PotTypes.h"
#include "growroom/SeedTypes.h"
#include "growroom/ShelfEvent.h"
#include "growroom/ShelfPot.h"
#include "growroom/SwitchBoard.h"
#include "growroom/TutorialPathTrigger.h"
#include "platform/scene_file.h"

namespace canopy {
void registerGrowroomComponents(ComponentRegistry& registry) {
    registry.add<ShelfEvent>("ShelfEvent");
    // The string is the key scenes use and need not match the class, as here and for "onPotMesh"
    // or "TestNewJson". A class can be renamed freely; changing a string breaks the scenes that
    // name it.
    registry.add<ShelfPot>("IntrectionScript");
    registry.add<PotTypes>("PotTypes");
    registry.add<SeedTypes>("SeedTypes");
    registry.add<ItemCard>("ItemCard");
    registry.add<SwitchBoard>("SwitchBoard");
    registry.add<OnTriggerHandle>("OnTriggerHandle");
    registry.add<TutorialPathTrigger>("onPotMesh");
    registry.add<GrowRoomStore>("TestNewJson");
    registry.add<GlowingEffect>("GlowingEffect");
    registry.add<GlowingMaterialSetting>("GlowingMaterial_Setting");
    registry.add<OutlineAnimation>("OutlineAnimation");
}
}  // namespace canopy
