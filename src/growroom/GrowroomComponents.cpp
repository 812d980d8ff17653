#include "growroom/GrowroomComponents.h"

#include "growroom/GlowingEffect.h"
#include "growroom/GlowingMaterial_Setting.h"
#include "growroom/IntrectionScript.h"
#include "growroom/ItemCard.h"
#include "growroom/OnTriggerHandle.h"
#include "growroom/PotTypes.h"
#include "growroom/SeedTypes.h"
#include "growroom/ShelfEvent.h"
#include "growroom/SwitchBoard.h"
#include "growroom/TestNewJson.h"
#include "growroom/onPotMesh.h"
#include "platform/scene_file.h"

namespace canopy {
void registerGrowroomComponents(ComponentRegistry& registry) {
    registry.add<ShelfEvent>("ShelfEvent");
    registry.add<IntrectionScript>("IntrectionScript");
    registry.add<PotTypes>("PotTypes");
    registry.add<SeedTypes>("SeedTypes");
    registry.add<ItemCard>("ItemCard");
    registry.add<SwitchBoard>("SwitchBoard");
    registry.add<OnTriggerHandle>("OnTriggerHandle");
    registry.add<onPotMesh>("onPotMesh");
    registry.add<TestNewJson>("TestNewJson");
    registry.add<GlowingEffect>("GlowingEffect");
    registry.add<GlowingMaterial_Setting>("GlowingMaterial_Setting");
    registry.add<OutlineAnimation>("OutlineAnimation");
}
}  // namespace canopy
